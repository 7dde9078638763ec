list(APPEND TEST_SOURCES
  pagefile/cell_writer_test.cpp
  pagefile/header_test.cpp
  pagefile/page_line_test.cpp
  pagefile/position_test.cpp
  pagefile/word_wrap_test.cpp)
