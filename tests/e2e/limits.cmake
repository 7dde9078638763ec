list(APPEND TEST_SOURCES
  e2e/number_limits_test.cpp)
