list(APPEND TEST_SOURCES
  e2e/editor_bad_input_test.cpp
  e2e/editor_commands_test.cpp
  e2e/editor_kill_test.cpp
  e2e/editor_place_test.cpp
  e2e/editor_session_test.cpp)
