list(APPEND TEST_SOURCES
  e2e/number_limits_test.cpp)
list(APPEND TEST_SOURCES
  e2e/state_files_test.cpp)
