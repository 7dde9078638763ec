# tactiko-brf: BRF export and import, a tool of its own on top of the core.
set(BRF_SOURCES)
include(brf/sources.cmake)
add_library(tactiko_brf STATIC ${BRF_SOURCES})
# PEF is XML: libxml2 (Debian's libxml2-dev) reads it, line numbers and reasons included.
find_package(LibXml2 REQUIRED)
target_link_libraries(tactiko_brf PUBLIC tactiko_services LibXml2::LibXml2)

add_executable(tactiko-brf brf/brf_main.cpp)
target_link_libraries(tactiko-brf PRIVATE tactiko_brf)
install(TARGETS tactiko-brf DESTINATION ${CMAKE_INSTALL_BINDIR})
