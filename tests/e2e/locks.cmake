list(APPEND TEST_SOURCES
  e2e/tool_kill_test.cpp
  e2e/tool_locks_test.cpp)
