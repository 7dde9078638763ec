list(APPEND TEST_SOURCES
  frame/decimal_test.cpp
  frame/help_test.cpp)
