list(APPEND TEST_SOURCES
  layout/layout_tool_test.cpp
  layout/relayout_test.cpp)
