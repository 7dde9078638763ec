# The Debian package: `cpack -G DEB` in the build directory gives tactiko_<version>_<arch>.deb
# (and tactiko-kana_<version>_<arch>.deb when tactiko-kana is built), dependencies taken
# from the shared libraries the programs link.
set(PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)

# Debian wants the changelog and man pages compressed, without a time stamp.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(tactiko_gzip source output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGING_DIR}
    COMMAND ${GZIP_PROGRAM} -9nc ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}")
endfunction()

tactiko_gzip(${CMAKE_SOURCE_DIR}/packaging/changelog ${PACKAGING_DIR}/changelog.gz)
set(PACKAGING_OUTPUTS ${PACKAGING_DIR}/changelog.gz)
set(MAN_PAGES)
file(GLOB MAN_SOURCES ${CMAKE_SOURCE_DIR}/man/*.1)
foreach(page IN LISTS MAN_SOURCES)
  get_filename_component(name ${page} NAME)
  tactiko_gzip(${page} ${PACKAGING_DIR}/${name}.gz)
  list(APPEND PACKAGING_OUTPUTS ${PACKAGING_DIR}/${name}.gz)
  list(APPEND MAN_PAGES ${PACKAGING_DIR}/${name}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${PACKAGING_OUTPUTS})

set(KANA_MAN_PAGE ${PACKAGING_DIR}/tactiko-kana.1.gz)
list(REMOVE_ITEM MAN_PAGES ${KANA_MAN_PAGE})
install(FILES ${MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${PACKAGING_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(TACTIKO_KANA_BUILT)
  install(FILES ${KANA_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT kana)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${PACKAGING_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tactiko-kana COMPONENT kana)
endif()

set(CPACK_PACKAGE_NAME tactiko)
set(CPACK_PACKAGE_VENDOR "The TACTIKO developers")
set(CPACK_PACKAGE_CONTACT "TACTIKO developers <maintainers@tactiko.example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tactiko.example.org/")

# Two packages: the editor and its tools, and tactiko-kana with MeCab and UniDic, so that
# the editor never pulls in the dictionary.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL tactiko)
set(CPACK_DEBIAN_TACTIKO_PACKAGE_NAME tactiko)
if(TACTIKO_KANA_BUILT)
  list(APPEND CPACK_COMPONENTS_ALL kana)
  set(CPACK_DEBIAN_KANA_PACKAGE_NAME tactiko-kana)
  set(CPACK_DEBIAN_KANA_PACKAGE_DEPENDS "tactiko (= ${PROJECT_VERSION}), unidic-mecab")
  set(CPACK_DEBIAN_KANA_DESCRIPTION
      "ordinary Japanese text to braille kana for TACTIKO\ntactiko-kana turns Japanese text with kanji into braille kana notation, with\nthe word division and spelling of Japanese braille, on MeCab and UniDic.")
endif()
# Each description's first line is its package's synopsis.
set(CPACK_DEBIAN_TACTIKO_DESCRIPTION
    "editor and converters for Japanese braille page files\nTACTIKO writes and handles Japanese braille (tenji) page files in the BASE\nformat: a line editor for braille typed as dot numbers, kana or six-key\nchords and a full-screen page editor, conversions between notation text\nand page files, BRF and PEF export and import, re-laying of page files,\nand finding cells in page files and comparing them.")
include(CPack)
