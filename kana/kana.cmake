# tactiko-kana: ordinary Japanese text to braille kana, on MeCab. The rule layer needs no
# MeCab and is always built (its tests and fuzzer run on token tables); the program is
# built when MeCab is found (TACTIKO_KANA=AUTO), required with ON, skipped with OFF.
set(TACTIKO_KANA AUTO CACHE STRING "Build tactiko-kana: AUTO, ON or OFF")
add_library(tactiko_kana_rules STATIC
  kana/book_input.cpp
  kana/book_writer.cpp
  kana/braille_tables.cpp
  kana/check_list.cpp
  kana/compounds.cpp
  kana/encoding.cpp
  kana/input_reader.cpp
  kana/kana_text.cpp
  kana/line_pieces.cpp
  kana/notation_writer.cpp
  kana/numbers.cpp
  kana/proof_lines.cpp
  kana/reading.cpp
  kana/rules.cpp
  kana/units.cpp
  kana/widen.cpp
  kana/word_class.cpp
  kana/word_list.cpp)
target_link_libraries(tactiko_kana_rules PUBLIC tactiko_services)

set(TACTIKO_KANA_BUILT OFF)
if(NOT TACTIKO_KANA STREQUAL "OFF")
  # Debian ships no pkg-config file for MeCab.
  find_path(MECAB_INCLUDE_DIR mecab.h)
  find_library(MECAB_LIBRARY mecab)
  if(MECAB_INCLUDE_DIR AND MECAB_LIBRARY)
    add_library(MeCab::MeCab UNKNOWN IMPORTED)
    set_target_properties(MeCab::MeCab PROPERTIES
      IMPORTED_LOCATION ${MECAB_LIBRARY} INTERFACE_INCLUDE_DIRECTORIES ${MECAB_INCLUDE_DIR})
    add_executable(tactiko-kana kana/kana_main.cpp kana/kana_tool.cpp kana/morph.cpp kana/transcriber.cpp)
    target_link_libraries(tactiko-kana PRIVATE tactiko_kana_rules MeCab::MeCab)
    add_dependencies(tactiko-kana data_files)
    install(TARGETS tactiko-kana DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT kana)
    install(FILES ${CMAKE_BINARY_DIR}/KANA.DAT DESTINATION ${TACTIKO_DATA_INSTALL_DIR} COMPONENT kana)
    set(TACTIKO_KANA_BUILT ON)
  elseif(TACTIKO_KANA STREQUAL "ON")
    message(FATAL_ERROR "TACTIKO_KANA=ON but MeCab (mecab.h, libmecab) was not found: install libmecab-dev")
  else()
    message(STATUS "MeCab not found: tactiko-kana is not built (install libmecab-dev)")
  endif()
endif()
