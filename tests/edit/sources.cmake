list(APPEND TEST_SOURCES
  edit/book_test.cpp
  edit/edit_files_test.cpp
  edit/edit_find_test.cpp
  edit/edit_keys_test.cpp
  edit/edit_proof_test.cpp
  edit/edit_record_lock_test.cpp
  edit/edit_screen_test.cpp
  edit/journal_test.cpp)
