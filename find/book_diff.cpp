// find/book_diff.cpp - words or lines compared, the edits gathered into hunks of lines.
#include "find/book_diff.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "find/difference.h"

namespace {

// A word that opens its line: the blanks before it are the layout's (an indent, or none
// where word wrap dropped them), so any count matches.
constexpr int SoftBlanks = -1;

// What is compared, one sequence per book: words or lines, each as a hash of its cells
// and the cells themselves, and the line it lies in, counted among the lines that are
// shown (an ordinal of shownLines).
struct Sequence {
  std::vector<std::uint64_t> items;
  std::vector<std::string_view> texts;   // item -> its cells
  std::vector<std::uint32_t> lineOf;     // item -> ordinal
  std::vector<int> blanksBefore;         // item -> blanks before it in its line, or SoftBlanks
  std::vector<std::size_t> shownLines;   // ordinal -> body line
};

// A hash of eight bytes at a time; equal hashes are still checked cell by cell, so a
// collision costs a shorter script, never a wrong one.
std::uint64_t hashOf(std::string_view text, std::uint64_t seed = 0x243F6A8885A308D3ull) {
  constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15ull;
  std::uint64_t hash = seed ^ (text.size() * Multiplier);
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, text.data() + at, 8);
    hash = (hash ^ chunk) * Multiplier;
    hash ^= hash >> 29;
  }
  std::uint64_t rest = 0;
  if (at < text.size()) std::memcpy(&rest, text.data() + at, text.size() - at);
  hash = (hash ^ rest) * Multiplier;
  return hash ^ (hash >> 32);
}

Sequence wordsOf(const BaseBook& book) {
  Sequence seq;
  for (std::size_t line = 0; line < book.lineCount(); ++line) {
    if (book.isPageLine(line)) continue;
    const std::string_view cells = book.cells(line);
    std::size_t at = 0;
    bool shown = false;
    while (at < cells.size()) {
      const std::size_t start = cells.find_first_not_of(BlankCell, at);
      if (start == std::string_view::npos) break;
      std::size_t end = cells.find(BlankCell, start);
      if (end == std::string_view::npos) end = cells.size();
      const bool opensLine = !shown;
      if (!shown) {
        seq.shownLines.push_back(line);
        shown = true;
      }
      const std::string_view word = cells.substr(start, end - start);
      seq.items.push_back(hashOf(word));
      seq.texts.push_back(word);
      seq.lineOf.push_back(static_cast<std::uint32_t>(seq.shownLines.size() - 1));
      seq.blanksBefore.push_back(opensLine ? SoftBlanks : static_cast<int>(start - at));
      at = end;
    }
  }
  return seq;
}

Sequence linesOf(const BaseBook& book) {
  Sequence seq;
  for (std::size_t line = 0; line < book.lineCount(); ++line) {
    seq.items.push_back(hashOf(book.cells(line)));
    seq.texts.push_back(book.cells(line));
    seq.lineOf.push_back(static_cast<std::uint32_t>(line));
    seq.blanksBefore.push_back(SoftBlanks);
    seq.shownLines.push_back(line);
  }
  return seq;
}

bool sameBlanks(int a, int b) { return a == SoftBlanks || b == SoftBlanks || a == b; }

// A run of shown lines of A and of B that belong together: linked by equal items, or
// lines of one book that the other lacks.
struct Block {
  std::size_t aStart = 0, aEnd = 0;  // ordinals of shown lines
  std::size_t bStart = 0, bEnd = 0;
  bool changed = false;
};

class BlockBuilder {
 public:
  BlockBuilder(const Sequence& a, const Sequence& b)
      : a_(a), b_(b), changedA_(a.shownLines.size(), false), changedB_(b.shownLines.size(), false) {}

  void equal(std::size_t i, std::size_t j) {
    if (!sameBlanks(a_.blanksBefore[i], b_.blanksBefore[j]) || a_.texts[i] != b_.texts[j]) {
      removed(i);
      inserted(j);
      return;
    }
    const std::size_t la = a_.lineOf[i];
    const std::size_t lb = b_.lineOf[j];
    if (!joinsA(la) && !joinsB(lb)) open();
    takeA(la);
    takeB(lb);
  }
  void removed(std::size_t i) {
    const std::size_t la = a_.lineOf[i];
    changedA_[la] = true;
    if (!joinsA(la)) open();
    takeA(la);
  }
  void inserted(std::size_t j) {
    const std::size_t lb = b_.lineOf[j];
    changedB_[lb] = true;
    if (!joinsB(lb)) open();
    takeB(lb);
  }
  // An edit between items i - 1 and i of A that removed nothing there: a line of A that
  // holds both gained or lost something inside it.
  void touchA(std::size_t i) {
    if (i > 0 && i < a_.items.size() && a_.lineOf[i - 1] == a_.lineOf[i]) changedA_[a_.lineOf[i]] = true;
  }
  void touchB(std::size_t j) {
    if (j > 0 && j < b_.items.size() && b_.lineOf[j - 1] == b_.lineOf[j]) changedB_[b_.lineOf[j]] = true;
  }

  std::vector<Block> finish() {
    open();
    for (Block& block : blocks_) {
      for (std::size_t l = block.aStart; l < block.aEnd; ++l) block.changed = block.changed || changedA_[l];
      for (std::size_t l = block.bStart; l < block.bEnd; ++l) block.changed = block.changed || changedB_[l];
    }
    // Neighbours of one kind become one block.
    std::vector<Block> merged;
    for (const Block& block : blocks_) {
      if (!merged.empty() && merged.back().changed == block.changed) {
        merged.back().aEnd = block.aEnd;
        merged.back().bEnd = block.bEnd;
      } else {
        merged.push_back(block);
      }
    }
    return merged;
  }

 private:
  bool joinsA(std::size_t la) const { return current_.aEnd > current_.aStart && la + 1 == current_.aEnd; }
  bool joinsB(std::size_t lb) const { return current_.bEnd > current_.bStart && lb + 1 == current_.bEnd; }
  void takeA(std::size_t la) {
    if (current_.aEnd == current_.aStart) current_.aStart = la;
    current_.aEnd = la + 1;
  }
  void takeB(std::size_t lb) {
    if (current_.bEnd == current_.bStart) current_.bStart = lb;
    current_.bEnd = lb + 1;
  }
  void open() {
    if (current_.aEnd > current_.aStart || current_.bEnd > current_.bStart) blocks_.push_back(current_);
    const std::size_t aNext = std::max(current_.aEnd, current_.aStart);
    const std::size_t bNext = std::max(current_.bEnd, current_.bStart);
    current_ = Block{aNext, aNext, bNext, bNext, false};
  }

  const Sequence& a_;
  const Sequence& b_;
  std::vector<bool> changedA_;
  std::vector<bool> changedB_;
  std::vector<Block> blocks_;
  Block current_;
};

bool opensLine(const Sequence& seq, std::size_t item) {
  return item == 0 || item >= seq.items.size() || seq.lineOf[item] != seq.lineOf[item - 1];
}

// Items only one side has, between two runs, may often slide (ABC AB|C AB| and ABC| AB|C
// are the same edit): they are slid to where they begin and end with lines, if there is
// such a place, so that a deleted line shows as one line and not as the ends of two.
void slideGap(std::vector<CommonRun>& runs, std::size_t k, const Sequence& side, bool inA) {
  CommonRun& before = runs[k];
  CommonRun& after = runs[k + 1];
  auto start = [&](const CommonRun& run) { return inA ? run.aStart : run.bStart; };
  std::size_t s = start(before) + before.length;
  std::size_t e = start(after);
  const auto& items = side.items;
  std::size_t left = 0;  // how far the gap can slide back
  while (left < before.length && items[s - left - 1] == items[e - left - 1]) ++left;
  std::size_t right = 0;
  while (right < after.length && items[s + right] == items[e + right]) ++right;
  for (std::size_t shift = 0; shift <= left + right; ++shift) {
    const std::size_t from = s - left + shift;
    const std::size_t to = e - left + shift;
    if (!opensLine(side, from) || !opensLine(side, to)) continue;
    const long moved = static_cast<long>(shift) - static_cast<long>(left);
    before.length = static_cast<std::size_t>(static_cast<long>(before.length) + moved);
    after.aStart = static_cast<std::size_t>(static_cast<long>(after.aStart) + moved);
    after.bStart = static_cast<std::size_t>(static_cast<long>(after.bStart) + moved);
    after.length = static_cast<std::size_t>(static_cast<long>(after.length) - moved);
    return;
  }
}

void appendRun(std::vector<CommonRun>& runs, CommonRun run) {
  if (run.length == 0) return;
  if (!runs.empty() && runs.back().aStart + runs.back().length == run.aStart &&
      runs.back().bStart + runs.back().length == run.bStart) {
    runs.back().length += run.length;
  } else {
    runs.push_back(run);
  }
}

// The first item of every shown line, and the item count behind the last.
std::vector<std::size_t> lineStarts(const Sequence& seq) {
  std::vector<std::size_t> starts(seq.shownLines.size() + 1, seq.items.size());
  for (std::size_t i = seq.items.size(); i-- > 0;) starts[seq.lineOf[i]] = i;
  return starts;
}

// Each line as one item: its words and the blanks before them. Lines whose hashes are
// equal are compared word by word again in BlockBuilder::equal.
std::vector<std::uint64_t> lineKeys(const Sequence& seq, const std::vector<std::size_t>& starts) {
  std::vector<std::uint64_t> keys;
  for (std::size_t line = 0; line + 1 < starts.size(); ++line) {
    std::uint64_t key = 0;
    for (std::size_t i = starts[line]; i < starts[line + 1]; ++i) {
      const std::uint64_t parts[2] = {seq.items[i], static_cast<std::uint64_t>(seq.blanksBefore[i])};
      key = hashOf(std::string_view(reinterpret_cast<const char*>(parts), sizeof parts), key);
    }
    keys.push_back(key);
  }
  return keys;
}

void compareItems(const Sequence& a, std::size_t aLo, std::size_t aHi, const Sequence& b, std::size_t bLo,
                  std::size_t bHi, std::vector<CommonRun>& runs) {
  if (aLo == aHi || bLo == bHi) return;
  const std::vector<std::uint64_t> partA(a.items.begin() + static_cast<long>(aLo), a.items.begin() + static_cast<long>(aHi));
  const std::vector<std::uint64_t> partB(b.items.begin() + static_cast<long>(bLo), b.items.begin() + static_cast<long>(bHi));
  for (const CommonRun& run : commonRuns(partA, partB)) appendRun(runs, {run.aStart + aLo, run.bStart + bLo, run.length});
}

// Whole equal lines first, which are few items, then the words between them: a book with
// few changes costs little more than reading it.
std::vector<CommonRun> itemRuns(const Sequence& a, const Sequence& b) {
  const std::vector<std::size_t> startsA = lineStarts(a);
  const std::vector<std::size_t> startsB = lineStarts(b);
  const std::vector<std::uint64_t> keysA = lineKeys(a, startsA);
  const std::vector<std::uint64_t> keysB = lineKeys(b, startsB);
  std::vector<CommonRun> runs;
  std::size_t i = 0;
  std::size_t j = 0;
  std::vector<CommonRun> lineRuns = commonRuns(keysA, keysB);
  lineRuns.push_back({keysA.size(), keysB.size(), 0});
  for (const CommonRun& lines : lineRuns) {
    const std::size_t aStart = startsA[lines.aStart];
    const std::size_t bStart = startsB[lines.bStart];
    compareItems(a, i, aStart, b, j, bStart, runs);
    i = startsA[lines.aStart + lines.length];
    j = startsB[lines.bStart + lines.length];
    appendRun(runs, {aStart, bStart, i - aStart});
  }
  return runs;
}

std::vector<CommonRun> alignedRuns(const Sequence& a, const Sequence& b) {
  std::vector<CommonRun> runs = itemRuns(a, b);
  runs.insert(runs.begin(), CommonRun{0, 0, 0});
  runs.push_back({a.items.size(), b.items.size(), 0});
  for (std::size_t k = 0; k + 1 < runs.size(); ++k) {
    const bool aGap = runs[k].aStart + runs[k].length < runs[k + 1].aStart;
    const bool bGap = runs[k].bStart + runs[k].length < runs[k + 1].bStart;
    if (aGap != bGap) slideGap(runs, k, aGap ? a : b, aGap);
  }
  return runs;  // the last run, of length 0, marks the ends
}

std::vector<Block> blocksOf(const Sequence& a, const Sequence& b) {
  BlockBuilder builder(a, b);
  std::size_t i = 0;
  std::size_t j = 0;
  const std::vector<CommonRun> runs = alignedRuns(a, b);
  for (const CommonRun& run : runs) {
    if (run.aStart == i && run.bStart > j) builder.touchA(i);
    if (run.bStart == j && run.aStart > i) builder.touchB(j);
    for (; i < run.aStart; ++i) builder.removed(i);
    for (; j < run.bStart; ++j) builder.inserted(j);
    for (std::size_t k = 0; k < run.length; ++k) builder.equal(i++, j++);
  }
  return builder.finish();
}

// The body line of an ordinal; behind the last shown line, the line after it.
std::size_t bodyLine(const Sequence& seq, const BaseBook& book, std::size_t ordinal) {
  if (ordinal < seq.shownLines.size()) return seq.shownLines[ordinal];
  return seq.shownLines.empty() ? book.lineCount() : seq.shownLines.back() + 1;
}

// The B line that stands beside line offset of an unchanged block: the same offset, or
// the block's last line when B's lines of it were laid out in fewer lines.
std::size_t besideInB(const Block& block, std::size_t offset) {
  const std::size_t count = block.bEnd - block.bStart;
  return block.bStart + std::min(offset, count == 0 ? 0 : count - 1);
}

std::vector<Hunk> hunksOf(const std::vector<Block>& blocks, const Sequence& a, const Sequence& b,
                          const BaseBook& bookA, const BaseBook& bookB) {
  std::vector<Hunk> hunks;
  auto context = [&](std::size_t from, std::size_t to) {
    for (std::size_t l = from; l < to; ++l) hunks.back().lines.push_back({' ', bodyLine(a, bookA, l)});
  };
  // Blocks alternate: the one before a change, when there is one, is unchanged.
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const Block& block = blocks[k];
    if (!block.changed) continue;
    const Block* gap = k > 0 ? &blocks[k - 1] : nullptr;
    const std::size_t gapCount = gap != nullptr ? gap->aEnd - gap->aStart : 0;
    if (!hunks.empty() && gapCount <= 2 * ContextLines) {
      // The hunk before showed the first lines of the gap already; the rest joins the two.
      context(gap->aStart + std::min(gapCount, ContextLines), gap->aEnd);
    } else {
      hunks.emplace_back();
      const std::size_t lead = std::min(gapCount, ContextLines);
      const std::size_t from = lead > 0 ? gap->aEnd - lead : block.aStart;
      hunks.back().aLine = bodyLine(a, bookA, from);
      hunks.back().bLine = bodyLine(b, bookB, lead > 0 ? besideInB(*gap, from - gap->aStart) : block.bStart);
      if (lead > 0) context(from, gap->aEnd);
    }
    for (std::size_t l = block.aStart; l < block.aEnd; ++l) hunks.back().lines.push_back({'-', bodyLine(a, bookA, l)});
    for (std::size_t l = block.bStart; l < block.bEnd; ++l) hunks.back().lines.push_back({'+', bodyLine(b, bookB, l)});
    if (k + 1 < blocks.size()) {
      const Block& after = blocks[k + 1];
      context(after.aStart, after.aStart + std::min(after.aEnd - after.aStart, ContextLines));
    }
  }
  return hunks;
}

}  // namespace

std::vector<Hunk> compareFlows(const BaseBook& a, const BaseBook& b) {
  const Sequence wordsA = wordsOf(a);
  const Sequence wordsB = wordsOf(b);
  return hunksOf(blocksOf(wordsA, wordsB), wordsA, wordsB, a, b);
}

std::vector<Hunk> comparePages(const BaseBook& a, const BaseBook& b) {
  const Sequence linesA = linesOf(a);
  const Sequence linesB = linesOf(b);
  return hunksOf(blocksOf(linesA, linesB), linesA, linesB, a, b);
}
