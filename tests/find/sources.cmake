list(APPEND TEST_SOURCES
  find/cell_search_test.cpp
  find/difference_test.cpp
  find/diff_tool_test.cpp
  find/find_tool_test.cpp)
# The command-line tests run tactiko-find and tactiko-diff from beside tactiko.
cmake_language(DEFER CALL target_link_libraries tactiko_tests PRIVATE tactiko_find)
cmake_language(DEFER CALL add_dependencies tactiko_tests tactiko-find tactiko-diff)
