list(APPEND CORE_SOURCES
  frame/decimal.cpp
  frame/fatal_exit.cpp
  frame/help.cpp
  frame/run_state.cpp)
