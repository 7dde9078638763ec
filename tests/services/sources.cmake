list(APPEND TEST_SOURCES
  services/book_layout_test.cpp
  services/book_rules.cpp
  services/layout_code_test.cpp
  services/proof_record_test.cpp
  services/settings_test.cpp
  services/table_files_test.cpp)
