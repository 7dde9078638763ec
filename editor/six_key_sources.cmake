list(APPEND CORE_SOURCES
  editor/chord_decoder.cpp
  editor/six_key_entry.cpp)
