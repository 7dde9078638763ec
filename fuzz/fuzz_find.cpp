// fuzz/fuzz_find.cpp - the cell search and the comparison on arbitrary books: every match
// against a plain search of the flow, and the page-by-page hunks applied to A giving B.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "find/base_book.h"
#include "find/book_diff.h"
#include "find/cell_search.h"
#include "fuzz/fuzz_support.h"

namespace {

BaseBook bookOf(const std::string& body, int lines) {
  char header[513];
  std::snprintf(header, sizeof header, "%504s0001%02d%02d", "", 32, lines);
  return BaseBook::fromText(header, body);
}

// The flow spelt out: every text line's cells and a blank, with the place of each cell.
void checkMatches(const BaseBook& book, const std::string& pattern) {
  std::string flow;
  std::vector<CellPlace> places;
  for (std::size_t line = 0; line < book.lineCount(); ++line) {
    if (book.isPageLine(line)) continue;
    const std::string_view cells = book.cells(line);
    for (std::size_t cell = 0; cell <= cells.size(); ++cell) {
      flow += cell < cells.size() ? cells[cell] : BlankCell;
      places.push_back({line, cell});
    }
  }
  std::vector<CellPlace> expected;
  for (std::size_t at = flow.find(pattern); !pattern.empty() && at != std::string::npos;
       at = flow.find(pattern, at + pattern.size())) {
    expected.push_back(places[at]);
  }
  const std::vector<CellMatch> found = findAllCells(book, pattern);
  if (found.size() != expected.size()) std::abort();
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (!(found[i].start == expected[i])) std::abort();
  }
  if (!found.empty()) {
    // From the last match on: the next place the pattern stands (overlapping it), or after
    // a wrap the first; and backward from there, back where the search began.
    std::size_t last = 0;
    while (!(places[last] == found.back().start)) ++last;
    std::size_t next = flow.find(pattern, last + 1);
    const bool wraps = next == std::string::npos;
    if (wraps) next = flow.find(pattern);
    bool wrapped = false;
    const auto forward = findCells(book, pattern, found.back().start, SearchDirection::Forward, true, &wrapped);
    if (!forward || !(forward->start == places[next]) || wrapped != wraps) std::abort();
    const auto back = findCells(book, pattern, places[next], SearchDirection::Backward, true, &wrapped);
    if (next != last && (!back || !(back->start == places[last]))) std::abort();
  }
}

// The hunks of a line-by-line comparison turn A into B.
void checkPages(const BaseBook& a, const BaseBook& b) {
  std::vector<std::string_view> made;
  std::size_t next = 0;
  for (const Hunk& hunk : comparePages(a, b)) {
    if (hunk.aLine < next || hunk.aLine > a.lineCount()) std::abort();
    for (; next < hunk.aLine; ++next) made.push_back(a.cells(next));
    for (const DiffLine& line : hunk.lines) {
      if (line.mark == '+') {
        made.push_back(b.cells(line.line));
        continue;
      }
      if (line.line != next) std::abort();
      if (line.mark == ' ') made.push_back(a.cells(line.line));
      ++next;
    }
  }
  for (; next < a.lineCount(); ++next) made.push_back(a.cells(next));
  if (made.size() != b.lineCount()) std::abort();
  for (std::size_t i = 0; i < made.size(); ++i) {
    if (made[i] != b.cells(i)) std::abort();
  }
}

void checkFlows(const BaseBook& a, const BaseBook& b) {
  if (!compareFlows(a, a).empty() || !comparePages(a, a).empty()) std::abort();
  for (const Hunk& hunk : compareFlows(a, b)) {
    for (const DiffLine& line : hunk.lines) {
      if (line.line >= (line.mark == '+' ? b : a).lineCount()) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts = splitInput(data, size, 3);
  const int lines = parts[0].empty() ? 3 : 1 + static_cast<unsigned char>(parts[0][0]) % 6;
  const std::string pattern = parts[0].size() > 1 ? parts[0].substr(1, 6) : "";
  const BaseBook a = bookOf(parts[1], lines);
  const BaseBook b = bookOf(parts[2], lines);
  checkMatches(a, pattern);
  checkPages(a, b);
  checkFlows(a, b);
  return 0;
}
