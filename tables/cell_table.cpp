// tables/cell_table.cpp - a dot group to its code character and display text.
#include "tables/cell_table.h"

#include <cstring>

#include "frame/run_state.h"
#include "tables/table_reader.h"

namespace {

// Dot bits of the group (dot 1 = bit 0): each digit 1 to 6 raises its dot, a repeat
// changes nothing, "0" ends the group and any other byte is ignored.
int dotBits(const char* group) {
  int bits = 0;
  for (; *group != '\0' && *group != '0'; ++group) {
    if (*group >= '1' && *group <= '6') bits |= 1 << (*group - '1');
  }
  return bits;
}

}  // namespace

std::uint8_t lookupCell() {
  state.lastCode = 0;
  if (state.workLine[0] == '\0') return 0;
  const CellTable& table = currentCellTable();
  const int found = table.byPattern[dotBits(state.workLine)];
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
