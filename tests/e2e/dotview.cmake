list(APPEND TEST_SOURCES
  e2e/dot_view_test.cpp)
