# tactiko-check: a finished book checked before it goes to a library, on the services.
add_library(tactiko_check STATIC
  check/book_check.cpp
  check/check_tool.cpp)
target_link_libraries(tactiko_check PUBLIC tactiko_services)
add_executable(tactiko-check check/check_main.cpp)
target_link_libraries(tactiko-check PRIVATE tactiko_check)
install(TARGETS tactiko-check DESTINATION ${CMAKE_INSTALL_BINDIR})
