# What the companion tools share, on the core library: settings, layout codes, reports,
# the proofreading record and the book it belongs to, the book layout rules.
find_path(NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp REQUIRED)
add_library(tactiko_services STATIC
  services/book_file.cpp
  services/book_layout.cpp
  services/book_text.cpp
  services/layout_code.cpp
  services/proof_record.cpp
  services/settings.cpp
  services/table_files.cpp
  services/tool_output.cpp
  services/tool_report.cpp)
target_include_directories(tactiko_services SYSTEM PUBLIC ${NLOHMANN_JSON_INCLUDE_DIR})
target_link_libraries(tactiko_services PUBLIC tactiko_core)
target_compile_definitions(tactiko_services PUBLIC TACTIKO_VERSION="${PROJECT_VERSION}")
