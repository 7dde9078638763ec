list(APPEND TEST_SOURCES
  pagefile/header_test.cpp
  pagefile/position_test.cpp)
