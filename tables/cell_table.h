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
  // The dots of groups read before, by the group's bytes: a line is made of the same few
  // groups again and again. What a group means never changes, so nothing is ever stale.
  struct GroupMemo {
    std::array<std::uint64_t, 256> group{};  // NUL bytes alone: no group, which has a first byte
    std::array<unsigned char, 256> bits{};
  };
  static GroupMemo memo;
  using namespace byte_scan;
  if (wordReadable) {
    const std::uint64_t word = load(group);
    const std::uint64_t ends = bytesEqualTo(word, '.') | zeroBytes(word);
    if (ends != 0) {  // the group fits the word
      const std::size_t length = firstMarked(ends);
      close = group + length;
      const std::uint64_t bytes = word & ((std::uint64_t{1} << (8 * length)) - 1);  // length < 8
      const std::size_t slot = static_cast<std::size_t>((bytes * 0x9E3779B97F4A7C15ULL) >> 56);
      if (memo.group[slot] != bytes) {
        int bits = 0;
        for (std::uint64_t rest = bytes; (rest & 0xFF) != 0 && (rest & 0xFF) != '0'; rest >>= 8) bits |= DotBits[rest & 0xFF];
        memo.group[slot] = bytes;
        memo.bits[slot] = static_cast<unsigned char>(bits);
      }
      return memo.bits[slot];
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
