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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The high bits of marks as eight bits, the first byte's lowest.
inline std::uint32_t gathered(std::uint64_t marks) {
  return static_cast<std::uint32_t>(((marks >> 7) * 0x0102040810204080ULL) >> 56);
}

// How many bits of x are set; std::popcount would be a library call without the
// processor's own instruction.
inline std::size_t bitCount(std::uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555ULL;
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<std::size_t>((x * Ones) >> 56);
}

// Sixteen bytes tested at once, a bit for each (bit i for the byte at i): one compare of
// sixteen where the processor has it, two words of eight where not.
class Sixteen {
 public:
  explicit Sixteen(const char* at) {
#if defined(__SSE2__)
    bytes_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
#else
    low_ = load(at);
    high_ = load(at + 8);
#endif
  }
  std::uint32_t equalTo(char byte) const {
#if defined(__SSE2__)
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes_, _mm_set1_epi8(byte))));
#else
    const auto b = static_cast<unsigned char>(byte);
    return gathered(bytesEqualTo(low_, b)) | gathered(bytesEqualTo(high_, b)) << 8;
#endif
  }
  // The bytes from low to high, both below 0x80.
  std::uint32_t between(char low, char high) const {
#if defined(__SSE2__)
    // As signed bytes, those of 0x80 and above lie below every low.
    const __m128i atLeastLow = _mm_cmpgt_epi8(bytes_, _mm_set1_epi8(static_cast<char>(low - 1)));
    const __m128i atMostHigh = _mm_cmplt_epi8(bytes_, _mm_set1_epi8(static_cast<char>(high + 1)));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_and_si128(atLeastLow, atMostHigh)));
#else
    const auto l = static_cast<unsigned char>(low);
    const auto h = static_cast<unsigned char>(high);
    return gathered(bytesBetween(low_, l, h)) | gathered(bytesBetween(high_, l, h)) << 8;
#endif
  }
  // The bytes of 0x80 and above.
  std::uint32_t highs() const {
#if defined(__SSE2__)
    return static_cast<std::uint32_t>(_mm_movemask_epi8(bytes_));
#else
    return gathered(low_ & Highs) | gathered(high_ & Highs) << 8;
#endif
  }
  void storeTo(char* at) const {
#if defined(__SSE2__)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), bytes_);
#else
    store(at, low_);
    store(at + 8, high_);
#endif
  }
  std::uint32_t equalTo(const Sixteen& other) const {
#if defined(__SSE2__)
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes_, other.bytes_)));
#else
    return gathered(zeroBytes(low_ ^ other.low_)) | gathered(zeroBytes(high_ ^ other.high_)) << 8;
#endif
  }

 private:
#if defined(__SSE2__)
  __m128i bytes_;
#else
  std::uint64_t low_;
  std::uint64_t high_;
#endif
};

}  // namespace byte_scan

// The first position at or after from (from >= 1) whose byte equals the one before it,
// or n when there is none.
inline std::size_t findEqualNeighbour(const char* text, std::size_t from, std::size_t n) {
  using namespace byte_scan;
  for (; from + 16 <= n; from += 16) {
    const std::uint32_t marks = Sixteen(text + from).equalTo(Sixteen(text + from - 1));
    if (marks != 0) return from + static_cast<std::size_t>(std::countr_zero(marks));
  }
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
  for (; from + 16 <= n; from += 16) {
    const Sixteen word(text + from);
    const Sixteen before(text + from - 1);
    const std::uint32_t dotBefore = before.equalTo('.');
    const std::uint32_t zeros = word.equalTo('0');
    const std::uint32_t breaks = word.equalTo('/') | word.equalTo('*');
    const std::uint32_t keptZeros = zeros & dotBefore & Sixteen(text + from + 1).equalTo('.');
    const std::uint32_t keptBreaks = breaks & dotBefore;
    const std::uint32_t marks = word.equalTo(before) | word.equalTo('\t') | word.equalTo(' ') | (zeros & ~keptZeros) |
                                (breaks & ~keptBreaks);
    const std::uint64_t counted = marks == 0 ? 0xFFFF : (marks & (0 - marks)) - 1;  // below the first mark
    // Each kept zero counts four and each kept break two: the zeros twice, the breaks once.
    growth += 2 * bitCount((keptZeros & counted) * 0x10001ULL | (keptBreaks & counted) << 32);
    if (marks != 0) return {from + static_cast<std::size_t>(std::countr_zero(marks)), growth};
  }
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
