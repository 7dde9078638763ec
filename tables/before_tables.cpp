// tables/before_tables.cpp - the rules a key table cannot see, applied to a line before them.
#include "tables/before_tables.h"

#include <cstdint>
#include <cstring>

#include "frame/run_state.h"
#include "tables/byte_scan.h"
#include "tables/capital_words.h"
#include "tables/foreign_quotation.h"
#include "tables/iteration_marks.h"

namespace {

struct Needs {
  bool marks = false;     // 0x81 0x52 to 0x55: ヽ ヾ ゝ ゞ
  bool quotes = false;    // 0x81 0x65 or 0x67: ‘ or “
  bool capitals = false;  // two bytes A to Z side by side
};

// Byte pairs, not characters: a pair across two characters may answer yes, and the rewrite
// that scans by characters then finds nothing to do. A word of eight pairs at a time: the
// lead byte 0x81 stands in most lines of kana (the blank, the commas), and a test for each
// byte would guess wrong at every one.
Needs lookAt(const char* line) {
  using namespace byte_scan;
  const std::size_t length = std::strlen(line);
  std::uint64_t marks = 0;
  std::uint64_t quotes = 0;
  std::uint64_t capitals = 0;
  std::size_t at = 0;
  for (; at + 8 <= length; at += 8) {  // the pairs of the word reach the NUL at most
    const std::uint64_t word = load(line + at);
    const std::uint64_t next = load(line + at + 1);
    const std::uint64_t lead = bytesEqualTo(word, 0x81);
    marks |= lead & bytesBetween(next, 0x52, 0x55);
    quotes |= lead & (bytesEqualTo(next, 0x65) | bytesEqualTo(next, 0x67));
    capitals |= bytesBetween(word, 'A', 'Z') & bytesBetween(next, 'A', 'Z');
  }
  Needs needs{marks != 0, quotes != 0, capitals != 0};
  for (; at < length; ++at) {
    const auto first = static_cast<unsigned char>(line[at]);
    const auto second = static_cast<unsigned char>(line[at + 1]);
    needs.marks = needs.marks || (first == 0x81 && second >= 0x52 && second <= 0x55);
    needs.quotes = needs.quotes || (first == 0x81 && (second == 0x65 || second == 0x67));
    needs.capitals = needs.capitals || (first >= 'A' && first <= 'Z' && second >= 'A' && second <= 'Z');
  }
  return needs;
}

}  // namespace

bool prepareForTables(char (&line)[WorkLineSize]) {
  const Needs needs = lookAt(line);
  if (needs.marks) expandIterationMarks(line);
  if (needs.quotes) halveQuotedLetters(line);
  return (needs.capitals || needs.quotes) && markCapitalWords(line);  // quoted letters may have become capitals in a row
}
