list(APPEND TEST_SOURCES
  convert/notation_tokens_test.cpp)
