// tables/byte_scan.h - finding the bytes a pass acts on, eight bytes at a time.
//
// A pass over a line mostly meets bytes it leaves alone; testing a word of eight bytes at
// once finds the few it acts on without a branch for every byte. Each test gives the high
// bit of exactly the bytes it is true for, so the lowest marked byte is the first one.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace byte_scan {

constexpr std::uint64_t Ones = 0x0101010101010101ULL;
constexpr std::uint64_t Highs = 0x8080808080808080ULL;
constexpr std::uint64_t Lows = ~Highs;

inline std::uint64_t load(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

inline void store(char* at, std::uint64_t word) { std::memcpy(at, &word, sizeof word); }

// The bytes of word that are zero; adding to the low seven bits alone never carries into
// the next byte.
inline std::uint64_t zeroBytes(std::uint64_t word) { return ~(((word & Lows) + Lows) | word | Lows); }

inline std::uint64_t bytesEqualTo(std::uint64_t word, unsigned char byte) { return zeroBytes(word ^ (Ones * byte)); }

// The bytes of word from low to high, both below 0x80.
inline std::uint64_t bytesBetween(std::uint64_t word, unsigned char low, unsigned char high) {
  const std::uint64_t seven = word & Lows;
  const std::uint64_t atLeastLow = (seven + Ones * (0x80 - low)) & Highs;
  const std::uint64_t aboveHigh = (seven + Ones * (0x7F - high)) & Highs;
  return atLeastLow & ~aboveHigh & ~(word & Highs);
}

// Position within the word of the first marked byte (bytes are loaded in little-endian order).
inline std::size_t firstMarked(std::uint64_t marks) { return static_cast<std::size_t>(std::countr_zero(marks)) / 8; }

// How many bytes marks marks (high bits only): the multiplication adds them up in the top byte.
inline std::size_t countMarked(std::uint64_t marks) { return static_cast<std::size_t>(((marks >> 7) * Ones) >> 56); }

inline bool isSetApart(char c) { return c == '\t' || c == ' ' || c == '/' || c == '*' || c == '0'; }

}  // namespace byte_scan

// The first position at or after from (from >= 1) whose byte equals the one before it,
// or n when there is none.
inline std::size_t findEqualNeighbour(const char* text, std::size_t from, std::size_t n) {
  using namespace byte_scan;
  for (; from + 8 <= n; from += 8) {
    const std::uint64_t marks = zeroBytes(load(text + from) ^ load(text + from - 1));
    if (marks != 0) return from + firstMarked(marks);
  }
  for (; from < n; ++from) {
    if (text[from] == text[from - 1]) return from;
  }
  return n;
}

// Where the normaliser must act byte by byte: a byte equal to the one before it, a tab or
// blank, a "/" or "*" without a dot before it, a "0" without a dot on each side. A "/" or
// "*" behind a dot, and a "0" between dots, get dots that join the ones already there and
// are collapsed away again: such a byte is left as it is and only lengthens the split text,
// by the inserted dots and the dots split between them (two, and four for a "0").
struct SeparationScan {
  std::size_t end;     // the first position that must be acted on, or n
  std::size_t growth;  // what the bytes left as they are before it add to the split text
};

// That scan over text[from..n-1], from >= 1; text[n] must be readable (its NUL).
inline SeparationScan scanSeparation(const char* text, std::size_t from, std::size_t n) {
  using namespace byte_scan;
  std::size_t growth = 0;
  for (; from + 8 <= n; from += 8) {
    const std::uint64_t word = load(text + from);
    const std::uint64_t before = load(text + from - 1);
    const std::uint64_t dotBefore = bytesEqualTo(before, '.');
    const std::uint64_t zeros = bytesEqualTo(word, '0');
    const std::uint64_t breaks = bytesEqualTo(word, '/') | bytesEqualTo(word, '*');
    const std::uint64_t keptZeros = zeros & dotBefore & bytesEqualTo(load(text + from + 1), '.');
    const std::uint64_t keptBreaks = breaks & dotBefore;
    const std::uint64_t marks = zeroBytes(word ^ before) | bytesEqualTo(word, '\t') | bytesEqualTo(word, ' ') |
                                (zeros & ~keptZeros) | (breaks & ~keptBreaks);
    const std::uint64_t counted = marks == 0 ? ~std::uint64_t{0} : (marks & (0 - marks)) - 1;  // below the first mark
    growth += 4 * countMarked(keptZeros & counted) + 2 * countMarked(keptBreaks & counted);
    if (marks != 0) return {from + firstMarked(marks), growth};
  }
  for (; from < n; ++from) {
    const char c = text[from];
    const bool dotBefore = text[from - 1] == '.';
    if (c == text[from - 1] || c == '\t' || c == ' ') break;
    if (c == '/' || c == '*') {
      if (!dotBefore) break;
      growth += 2;
    } else if (c == '0') {
      if (!dotBefore || text[from + 1] != '.') break;
      growth += 4;
    }
  }
  return {from, growth};
}
