list(APPEND TEST_SOURCES
  e2e/pipe_input_test.cpp
  e2e/stray_eof_test.cpp)
