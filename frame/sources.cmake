list(APPEND CORE_SOURCES
  frame/decimal.cpp
  frame/help.cpp
  frame/run_state.cpp
  frame/settings.cpp
  frame/startup.cpp)
