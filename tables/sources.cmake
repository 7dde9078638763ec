list(APPEND CORE_SOURCES
  tables/table_reader.cpp)
