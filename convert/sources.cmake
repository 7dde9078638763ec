list(APPEND CORE_SOURCES
  convert/placeholder.cpp)
