# What the companion tools share, on the core library: settings, layout codes, reports.
add_library(tactiko_services STATIC
  services/layout_code.cpp
  services/settings.cpp
  services/tool_output.cpp
  services/tool_report.cpp)
target_link_libraries(tactiko_services PUBLIC tactiko_core)
