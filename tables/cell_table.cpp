// tables/cell_table.cpp - a dot group to its code character and display text.
#include "tables/cell_table.h"

#include <cstring>

#include "frame/run_state.h"
#include "tables/table_reader.h"

std::uint8_t lookupCell() {
  state.lastCode = 0;
  if (state.workLine[0] == '\0') return 0;
  const CellTable& table = currentCellTable();
  const char* group = state.workLine;  // the whole line: a "." in it is ignored like any other byte
  const int found = table.byPattern[dotBitsOf(group, group + std::strlen(group))];
  if (found < 0) {
    state.tableLine[0] = '\0';
    return 0;
  }
  const CellTable::Entry& entry = table.entries[found];
  const std::size_t length = entry.text.size() < TableLineSize ? entry.text.size() : TableLineSize - 1;
  std::memcpy(state.tableLine, entry.text.data(), length);  // from a table line piece: it fits
  state.tableLine[length] = '\0';
  state.lastCode = entry.code;
  return entry.code;
}
