list(APPEND TEST_SOURCES
  e2e/six_key_test.cpp)
