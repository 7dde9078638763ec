list(APPEND TEST_SOURCES
  e2e/console_input_test.cpp
  e2e/line_editing_test.cpp)
