// tables/cell_table.h - a dot group to its code character and display text.
#pragma once

#include <array>
#include <cstdint>

#include "frame/table_data.h"
#include "tables/byte_scan.h"

// Looks up the dot group in state.workLine (digits 1 to 6, "0" ends them, anything else
// ignored) in state.cellTable. Returns the code character, also kept in state.lastCode,
// or 0; on success state.tableLine holds the display text, after a miss it is empty, and
// an empty group leaves it untouched. Does not change workLine.
std::uint8_t lookupCell();

// The dot bits (dot 1 = bit 0) of the dot group that begins at group and runs to its
// closing "." or the end of the text, read as lookupCell reads a group; close is set to
// that "." or NUL. Reads the bytes up to the close, and when group has seven bytes of
// room behind it (readable ahead, as in a buffer of which it lies at least eight bytes
// before the end), the word of eight bytes at group.
inline int readDotGroup(const char* group, const char*& close, bool wordReadable) {
  static constexpr std::array<unsigned char, 256> DotBits = [] {
    std::array<unsigned char, 256> bits{};
    for (int dot = 0; dot < 6; ++dot) bits['1' + dot] = static_cast<unsigned char>(1 << dot);
    return bits;
  }();
  using namespace byte_scan;
  if (wordReadable) {
    // Most groups fit a word: the dots of the bytes before the first "0" or the close,
    // looked up for all eight bytes with the rest masked to NUL, so that no branch
    // depends on the group's length.
    const std::uint64_t word = load(group);
    const std::uint64_t ends = bytesEqualTo(word, '.') | zeroBytes(word);
    if (ends != 0) {
      const std::size_t length = firstMarked(ends);
      const std::size_t dots = firstMarked(ends | bytesEqualTo(word, '0'));
      const std::uint64_t counted = word & ((std::uint64_t{1} << (8 * dots)) - 1);  // dots < 8
      int bits = 0;
      for (int at = 0; at < 8; ++at) bits |= DotBits[(counted >> (8 * at)) & 0xFF];
      close = group + length;
      return bits;
    }
  }
  int bits = 0;
  const char* at = group;
  for (; *at != '\0' && *at != '.' && *at != '0'; ++at) bits |= DotBits[static_cast<unsigned char>(*at)];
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
