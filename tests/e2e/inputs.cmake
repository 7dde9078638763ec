list(APPEND TEST_SOURCES
  e2e/pipe_input_test.cpp)
