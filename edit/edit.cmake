# tactiko-edit: the full-screen editor, built on the core and the layout code.
add_library(tactiko_edit STATIC
  edit/book.cpp
  edit/core_calls.cpp
  edit/edit_ops.cpp
  edit/editor.cpp
  edit/find_keys.cpp
  edit/journal.cpp
  edit/keys.cpp
  edit/proof_view.cpp
  edit/screen.cpp
  edit/session.cpp)
target_link_libraries(tactiko_edit PUBLIC tactiko_check tactiko_find tactiko_layout tactiko_services tactiko_core)
add_dependencies(tactiko_edit messages)
add_executable(tactiko-edit edit/edit_main.cpp)
target_link_libraries(tactiko-edit PRIVATE tactiko_edit)
add_dependencies(tactiko-edit data_files)
install(TARGETS tactiko-edit DESTINATION ${CMAKE_INSTALL_BINDIR})
