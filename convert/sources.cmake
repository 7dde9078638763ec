list(APPEND CORE_SOURCES
  convert/braille_to_notation.cpp
  convert/checked_flush.cpp
  convert/drop_summary.cpp
  convert/layout_room.cpp
  convert/notation_to_braille.cpp
  convert/notation_tokens.cpp
  convert/output_file.cpp)
