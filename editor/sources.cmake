list(APPEND CORE_SOURCES
  editor/input_loop.cpp)
