list(APPEND TEST_SOURCES
  support/files.cpp
  support/main.cpp
  support/sandbox.cpp
  support/sjis.cpp)
