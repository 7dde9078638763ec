# tactiko-find and tactiko-diff: the cell search and the comparison of books, on the core library.
add_library(tactiko_find STATIC
  find/base_book.cpp
  find/book_diff.cpp
  find/cell_search.cpp
  find/diff_tool.cpp
  find/difference.cpp
  find/find_tool.cpp
  find/search_text.cpp
  find/tool_support.cpp)
target_link_libraries(tactiko_find PUBLIC tactiko_services)
target_compile_options(tactiko_find PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O3>)
add_executable(tactiko-find find/find_main.cpp)
target_link_libraries(tactiko-find PRIVATE tactiko_find)
add_dependencies(tactiko-find data_files)
add_executable(tactiko-diff find/diff_main.cpp)
target_link_libraries(tactiko-diff PRIVATE tactiko_find)
add_dependencies(tactiko-diff data_files)
install(TARGETS tactiko-find tactiko-diff DESTINATION ${CMAKE_INSTALL_BINDIR})
