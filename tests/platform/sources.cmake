list(APPEND TEST_SOURCES
  platform/console_test.cpp
  platform/file_lock_test.cpp
  platform/file_replace_test.cpp
  platform/key_input_test.cpp
  platform/scratch_file_test.cpp
  platform/state_file_test.cpp
  platform/terminal_test.cpp
  platform/text_line_reader_test.cpp
  platform/text_stream_test.cpp
  platform/stray_end_mark_test.cpp
  platform/utf8_sniffer_test.cpp
  platform/utf8_to_sjis_test.cpp
  platform/write_all_test.cpp)
