list(APPEND TEST_SOURCES
  app/settings_test.cpp)
