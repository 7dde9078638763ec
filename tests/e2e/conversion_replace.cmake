list(APPEND TEST_SOURCES
  e2e/conversion_replace_test.cpp)
