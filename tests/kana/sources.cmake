list(APPEND TEST_SOURCES
  kana/kana_book_test.cpp
  kana/kana_long_line_test.cpp
  kana/kana_proof_test.cpp
  kana/kana_tool_test.cpp
  kana/line_pieces_test.cpp
  kana/notation_writer_test.cpp
  kana/context_rules_test.cpp
  kana/numbers_test.cpp
  kana/reading_test.cpp
  kana/text_input_test.cpp
  kana/token_tables.cpp
  kana/units_test.cpp
  kana/word_list_test.cpp)
# The rule layer is tested on token tables; the program itself, when built, from beside tactiko.
cmake_language(DEFER CALL target_link_libraries tactiko_tests PRIVATE tactiko_kana_rules)
if(TACTIKO_KANA_BUILT)
  cmake_language(DEFER CALL add_dependencies tactiko_tests tactiko-kana)
endif()
