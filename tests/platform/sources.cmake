list(APPEND TEST_SOURCES
  platform/console_test.cpp
  platform/text_stream_test.cpp)
