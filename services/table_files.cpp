// services/table_files.cpp - the table files opened into the run state and read.
#include "services/table_files.h"

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "tables/table_reader.h"

namespace {

bool openTable(TextStream& stream, char (&path)[NameSize], const char* file) {
  copyBounded(path, state.programDir);
  appendBounded(path, file);
  return stream.open(path, "r");
}

}  // namespace

bool openTableFiles(const char*& failedPath) {
  struct Table {
    TextStream& stream;
    char (&path)[NameSize];
    const char* file;
  };
  const Table tables[] = {{state.cellTableFile, state.cellTablePath, "TENJI.DAT"},
                          {state.han2numFile, state.han2numPath, "HAN2NUM.DAT"},
                          {state.zen2numFile, state.zen2numPath, "ZEN2NUM.DAT"},
                          {state.zen2zenFile, state.zen2zenPath, "ZEN2ZEN.DAT"}};
  for (const Table& table : tables) {
    if (!openTable(table.stream, table.path, table.file)) {
      failedPath = table.path;
      return false;
    }
  }
  loadTables();
  return true;
}
