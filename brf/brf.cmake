# tactiko-brf: BRF export and import, a tool of its own on top of the core.
set(BRF_SOURCES)
include(brf/sources.cmake)
add_library(tactiko_brf STATIC ${BRF_SOURCES})
# PEF is XML: expat (Debian's libexpat1-dev) reads it as a stream, line numbers and
# reasons included, in time that grows with the document.
find_package(EXPAT REQUIRED)
target_link_libraries(tactiko_brf PUBLIC tactiko_services EXPAT::EXPAT)

add_executable(tactiko-brf brf/brf_main.cpp)
target_link_libraries(tactiko-brf PRIVATE tactiko_brf)
install(TARGETS tactiko-brf DESTINATION ${CMAKE_INSTALL_BINDIR})
