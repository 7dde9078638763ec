list(APPEND TEST_SOURCES
  editor/browse_test.cpp
  editor/page_lines_test.cpp
  editor/save_braille_test.cpp
  editor/save_text_test.cpp)
