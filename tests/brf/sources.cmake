list(APPEND TEST_SOURCES
  brf/brf_export_test.cpp
  brf/brf_import_test.cpp
  brf/brf_reader_test.cpp
  brf/brf_tool_test.cpp
  brf/html_export_test.cpp
  brf/page_range_test.cpp
  brf/pef_reading_test.cpp
  brf/pef_test.cpp)
# The end-to-end tests run tactiko-brf from beside tactiko; the test target is made
# only after this list is read, so the dependency waits for the end of the directory.
cmake_language(DEFER CALL add_dependencies tactiko_tests tactiko-brf)
