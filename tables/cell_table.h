// tables/cell_table.h - a dot group to its code character and display text.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "frame/table_data.h"
#include "tables/byte_scan.h"

// Dot bits by byte: 1 to 6 raise their dots, every other byte none.
constexpr std::array<unsigned char, 256> DotBits = [] {
  std::array<unsigned char, 256> bits{};
  for (int dot = 0; dot < 6; ++dot) bits['1' + dot] = static_cast<unsigned char>(1 << dot);
  return bits;
}();

// The same for two bytes side by side, the first in the low byte: half the looks for a group.
inline constexpr std::array<unsigned char, 65536> DotBitsOfPairs = [] {
  std::array<unsigned char, 65536> bits{};
  // Only a pair with a digit in it raises a dot: few enough steps for any compiler.
  for (int digit = '1'; digit <= '6'; ++digit) {
    for (int other = 0; other < 256; ++other) {
      const auto both = static_cast<unsigned char>(DotBits[digit] | DotBits[other]);
      bits[digit | other << 8] = both;
      bits[other | digit << 8] = both;
    }
  }
  return bits;
}();

// The dot bits (dot 1 = bit 0) of the dot group group[0..end): each digit 1 to 6 raises
// its dot, a repeat changes nothing, "0" ends the digits and any other byte is ignored.
inline int dotBitsOf(const char* group, const char* end) {
  int bits = 0;
  for (const char* at = group; at != end && *at != '0'; ++at) {
    bits |= DotBits[static_cast<unsigned char>(*at)];
  }
  return bits;
}

// The dot bits of the dot group of a token loop at group, which runs to its closing "."
// or the end of the text; close is set there. bufferEnd is the end of the buffer group
// lies in: where sixteen bytes can be read, a group that fits in eight is read as one
// word, without a branch for each of its bytes.
inline int readDotGroup(const char* group, const char* bufferEnd, const char*& close) {
  using namespace byte_scan;
  if (bufferEnd - group >= 16) {
    const Sixteen bytes(group);
    const std::uint32_t ends = bytes.equalTo('.') | bytes.equalTo('\0');
    if ((ends & 0xFF) != 0) {
      close = group + std::countr_zero(ends);
      // The digits run up to the close or to a "0" before it.
      const int digitCount = std::countr_zero(ends | bytes.equalTo('0'));
      const std::uint64_t digits = load(group) & ((std::uint64_t{1} << (8 * digitCount)) - 1);
      return DotBitsOfPairs[digits & 0xFFFF] | DotBitsOfPairs[(digits >> 16) & 0xFFFF] |
             DotBitsOfPairs[(digits >> 32) & 0xFFFF] | DotBitsOfPairs[digits >> 48];
    }
  }
  const char* at = group;
  while (*at != '\0' && *at != '.') ++at;
  close = at;
  return dotBitsOf(group, at);
}

// What the cell table holds for a dot group.
struct CellFound {
  std::uint8_t code;  // the code character, 0 when the table has no line for the pattern
                      // (or that line is too short to carry one)
  const char* text;   // the first such line's display text; "" when it has none
};

// The first line of table with these dot bits (0 to 63). A caller that takes only the code
// pays one load for it.
inline CellFound lookupCell(const CellTable& table, int bits) {
  const int found = table.byPattern[bits];
  return {table.codeByPattern[bits], found < 0 ? "" : table.entries[static_cast<std::size_t>(found)].text.c_str()};
}
