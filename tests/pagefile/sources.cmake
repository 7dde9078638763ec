list(APPEND TEST_SOURCES
  pagefile/header_test.cpp
  pagefile/page_line_test.cpp
  pagefile/position_test.cpp
  pagefile/word_wrap_test.cpp)
