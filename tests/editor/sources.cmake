list(APPEND TEST_SOURCES
  editor/chord_decoder_test.cpp
  editor/write_failure_test.cpp
  editor/dispatcher_test.cpp
  editor/edit_commands_test.cpp
  editor/info_commands_test.cpp
  editor/input_loop_test.cpp
  editor/mode_commands_test.cpp)
