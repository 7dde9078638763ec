list(APPEND TEST_SOURCES
  check/check_tool_test.cpp)
# The command-line tests run tactiko-check from beside tactiko.
cmake_language(DEFER CALL add_dependencies tactiko_tests tactiko-check)
