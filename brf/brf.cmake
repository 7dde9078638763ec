# tactiko-brf: BRF export and import, built from the same library.
add_executable(tactiko-brf brf/brf_main.cpp)
target_link_libraries(tactiko-brf PRIVATE tactiko_core)
install(TARGETS tactiko-brf DESTINATION .)
install(FILES man/tactiko.1 DESTINATION man/man1)
