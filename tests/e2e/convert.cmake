list(APPEND TEST_SOURCES
  e2e/convert_notation_test.cpp
  e2e/convert_reverse_test.cpp
  e2e/convert_drops_test.cpp
  e2e/convert_utf8_test.cpp)
list(APPEND TEST_SOURCES
  e2e/file_safety_test.cpp
  e2e/run_end_test.cpp
  e2e/overwrite_test.cpp)
