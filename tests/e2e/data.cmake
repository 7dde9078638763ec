list(APPEND TEST_SOURCES
  e2e/data_words_test.cpp
  e2e/data_roundtrip_test.cpp
  e2e/data_tables_test.cpp)
