list(APPEND TEST_SOURCES
  tables/literal_tables.cpp
  tables/table_reader_test.cpp
  tables/first_matching_key_test.cpp
  tables/cell_table_test.cpp
  tables/char_tables_test.cpp
  tables/capital_words_test.cpp
  tables/foreign_quotation_test.cpp
  tables/iteration_marks_test.cpp
  tables/normaliser_test.cpp
  tables/render_test.cpp
  tables/substitute_test.cpp
  tables/random_passes_test.cpp
  tables/drop_record_test.cpp
  tables/tables_in_use_test.cpp
  tables/dot_view_test.cpp)
