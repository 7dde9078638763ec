list(APPEND CORE_SOURCES
  editor/dispatcher.cpp
  editor/edit_commands.cpp
  editor/info_commands.cpp
  editor/input_loop.cpp
  editor/mode_commands.cpp)
