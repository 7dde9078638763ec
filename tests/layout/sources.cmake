list(APPEND TEST_SOURCES
  layout/book_relayout_test.cpp
  layout/layout_tool_test.cpp
  layout/relayout_record_test.cpp
  layout/relayout_test.cpp)
