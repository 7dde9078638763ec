list(APPEND TEST_SOURCES
  e2e/scratch_safety_test.cpp
  e2e/tool_output_safety_test.cpp)
# Preloaded into the editor or a tool to swap its scratch file for a link just before the rename.
add_library(scratch_swap MODULE support/scratch_swap.cpp)
target_link_libraries(scratch_swap PRIVATE ${CMAKE_DL_LIBS})
set_source_files_properties(e2e/scratch_safety_test.cpp e2e/tool_output_safety_test.cpp PROPERTIES
  COMPILE_DEFINITIONS "SCRATCH_SWAP_LIB=\"$<TARGET_FILE:scratch_swap>\"")
cmake_language(DEFER CALL add_dependencies tactiko_tests scratch_swap tactiko-brf)
