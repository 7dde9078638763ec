list(APPEND CORE_SOURCES
  platform/byte_file.cpp
  platform/console.cpp
  platform/control_filter.cpp
  platform/encoded_text.cpp
  platform/file_time.cpp
  platform/key_input.cpp
  platform/open_guard.cpp
  platform/program_dir.cpp
  platform/absolute_path.cpp
  platform/file_replace.cpp
  platform/same_file.cpp
  platform/shift_jis.cpp
  platform/terminal.cpp
  platform/text_line_reader.cpp
  platform/text_stream.cpp
  platform/utf8_sniffer.cpp
  platform/utf8_to_sjis.cpp)
