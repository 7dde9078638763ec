list(APPEND TEST_SOURCES
  e2e/page_numbers_test.cpp
  e2e/word_wrap_test.cpp)
