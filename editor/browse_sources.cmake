list(APPEND CORE_SOURCES
  editor/browse.cpp)
