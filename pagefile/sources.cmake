list(APPEND CORE_SOURCES
  pagefile/header.cpp
  pagefile/position.cpp)
