list(APPEND BRF_SOURCES
  brf/brf_export.cpp
  brf/brf_import.cpp
  brf/brf_reader.cpp
  brf/brf_tool.cpp
  brf/html_export.cpp
  brf/xml_text.cpp
  brf/pef_export.cpp
  brf/pef_import.cpp
)
