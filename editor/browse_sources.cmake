list(APPEND CORE_SOURCES
  editor/browse.cpp
  editor/page_lines.cpp
  editor/save_braille.cpp
  editor/save_text.cpp)
