list(APPEND CORE_SOURCES
  tables/table_reader.cpp
  tables/first_matching_key.cpp
  tables/char_tables.cpp
  tables/before_tables.cpp
  tables/foreign_quotation.cpp
  tables/iteration_marks.cpp
  tables/capital_words.cpp
  tables/normaliser.cpp
  tables/translate_line.cpp
  tables/drop_record.cpp
  tables/render.cpp
  tables/substitute.cpp
  tables/dot_view.cpp)
