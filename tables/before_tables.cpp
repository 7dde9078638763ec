// tables/before_tables.cpp - the rules a key table cannot see, applied to a line before them.
#include "tables/before_tables.h"

#include <array>

#include "frame/run_state.h"
#include "tables/capital_words.h"
#include "tables/foreign_quotation.h"
#include "tables/iteration_marks.h"

namespace {

struct Needs {
  bool marks = false;     // 0x81 0x52 to 0x55: ヽ ヾ ゝ ゞ
  bool quotes = false;    // 0x81 0x65 or 0x67: ‘ or “
  bool capitals = false;  // two bytes A to Z side by side
};

// 1 for the lead byte 0x81 of the marks and quotation marks, 2 for A to Z, 3 for the
// terminating NUL, 0 for the rest.
constexpr auto ByteKinds = [] {
  std::array<unsigned char, 256> kinds{};
  kinds[0] = 3;
  kinds[0x81] = 1;
  for (int c = 'A'; c <= 'Z'; ++c) kinds[c] = 2;
  return kinds;
}();

// Byte pairs, not characters: a pair across two characters may answer yes, and the rewrite
// that scans by characters then finds nothing to do.
Needs lookAt(const char* line) {
  Needs needs;
  const auto* p = reinterpret_cast<const unsigned char*>(line);
  for (;; ++p) {
    while (ByteKinds[p[0]] == 0) ++p;
    if (ByteKinds[p[0]] == 3) return needs;
    if (ByteKinds[p[0]] == 1) {
      needs.marks = needs.marks || (p[1] >= 0x52 && p[1] <= 0x55);
      needs.quotes = needs.quotes || p[1] == 0x65 || p[1] == 0x67;
    } else if (ByteKinds[p[1]] == 2) {
      needs.capitals = true;
    }
  }
}

}  // namespace

void prepareForTables() {
  const Needs needs = lookAt(state.workLine);
  if (needs.marks) expandIterationMarks();
  if (needs.quotes) halveQuotedLetters();
  if (needs.capitals || needs.quotes) markCapitalWords();  // quoted letters may have become capitals in a row
}
