list(APPEND CORE_SOURCES
  pagefile/header.cpp
  pagefile/insert_bytes.cpp
  pagefile/page_line.cpp
  pagefile/position.cpp
  pagefile/word_wrap.cpp)
