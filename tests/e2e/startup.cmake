list(APPEND TEST_SOURCES
  e2e/startup_test.cpp)
