list(APPEND TEST_SOURCES
  e2e/startup_test.cpp)
list(APPEND TEST_SOURCES
  e2e/bad_input_test.cpp)
list(APPEND TEST_SOURCES
  e2e/install_test.cpp)
list(APPEND TEST_SOURCES
  e2e/documents_test.cpp)
