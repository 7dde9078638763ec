// tables/cell_table.h - a dot group to its code character and display text.
#pragma once

#include <cstdint>

#include "frame/table_data.h"

// Looks up the dot group in state.workLine (digits 1 to 6, "0" ends them, anything else
// ignored) in state.cellTable. Returns the code character, also kept in state.lastCode,
// or 0; on success state.tableLine holds the display text, after a miss it is empty, and
// an empty group leaves it untouched. Does not change workLine.
std::uint8_t lookupCell();

// The dot bits (dot 1 = bit 0) of the dot group that begins at group and runs to its
// closing "." or the end of the text, read as lookupCell reads a group; close is set to
// that "." or NUL.
inline int readDotGroup(const char* group, const char*& close) {
  int bits = 0;
  const char* at = group;
  for (; *at != '\0' && *at != '.' && *at != '0'; ++at) {
    if (*at >= '1' && *at <= '6') bits |= 1 << (*at - '1');
  }
  while (*at != '\0' && *at != '.') ++at;  // behind a "0" nothing counts
  close = at;
  return bits;
}

// The code character of the first line of table with these dot bits, 0 when none (or
// when that line is too short to carry one): what lookupCell answers for such a group.
inline std::uint8_t cellCode(const CellTable& table, int bits) {
  const int found = table.byPattern[bits];
  return found < 0 ? 0 : table.entries[found].code;
}
