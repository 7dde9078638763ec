list(APPEND TEST_SOURCES
  e2e/browse_save_test.cpp
  e2e/browse_session_test.cpp)
