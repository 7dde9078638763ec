# tactiko-layout: a BASE file laid out again, built on the core library.
add_library(tactiko_layout STATIC
  layout/flow.cpp
  layout/layout_tool.cpp
  layout/relayout.cpp)
target_link_libraries(tactiko_layout PUBLIC tactiko_services)
add_executable(tactiko-layout layout/layout_main.cpp)
target_link_libraries(tactiko-layout PRIVATE tactiko_layout)
install(TARGETS tactiko-layout DESTINATION ${CMAKE_INSTALL_BINDIR})
