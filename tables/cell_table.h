// tables/cell_table.h - a dot group to its code character and display text.
#pragma once

#include <cstdint>

#include "frame/table_data.h"

// Looks up the dot group in state.workLine in state.cellTable. Returns the code character,
// also kept in state.lastCode, or 0; on success state.tableLine holds the display text,
// after a miss it is empty, and an empty group leaves it untouched. Does not change workLine.
std::uint8_t lookupCell();

// The dot bits (dot 1 = bit 0) of the dot group group[0..end): each digit 1 to 6 raises
// its dot, a repeat changes nothing, "0" ends the digits and any other byte is ignored.
inline int dotBitsOf(const char* group, const char* end) {
  int bits = 0;
  for (const char* at = group; at != end && *at != '0'; ++at) {
    if (*at >= '1' && *at <= '6') bits |= 1 << (*at - '1');
  }
  return bits;
}

// The dot bits of the dot group of a token loop at group, which runs to its closing "."
// or the end of the text; close is set there.
inline int readDotGroup(const char* group, const char*& close) {
  const char* at = group;
  while (*at != '\0' && *at != '.') ++at;
  close = at;
  return dotBitsOf(group, at);
}

// The code character of the first line of table with these dot bits, 0 when none (or
// when that line is too short to carry one): what lookupCell answers for such a group.
inline std::uint8_t cellCode(const CellTable& table, int bits) {
  const int found = table.byPattern[bits];
  return found < 0 ? 0 : table.entries[found].code;
}
