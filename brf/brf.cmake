# tactiko-brf: BRF export and import, a tool of its own on top of the core.
set(BRF_SOURCES)
include(brf/sources.cmake)
add_library(tactiko_brf STATIC ${BRF_SOURCES})
target_link_libraries(tactiko_brf PUBLIC tactiko_core)

add_executable(tactiko-brf brf/brf_main.cpp)
target_link_libraries(tactiko-brf PRIVATE tactiko_brf)
install(TARGETS tactiko-brf DESTINATION ${CMAKE_INSTALL_BINDIR})
