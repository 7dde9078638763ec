// tests/find/cell_search_test.cpp - the search over a book's lines: line ends, page lines, directions, wrapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "find/base_book.h"
#include "find/cell_search.h"
#include "support/files.h"

namespace {

// A book of 3 lines a page, page lines on line 0 ("  #" style lines of blanks).
BaseBook bookOf(const std::vector<std::string>& lines, int linesPerPage = 3) {
  std::string body;
  for (const std::string& line : lines) body += line + "\n";
  const std::string header = baseHeader(1, 10, linesPerPage);
  return BaseBook::fromText(std::string_view(header).substr(0, header.size() - 2), body);
}

const std::vector<std::string> TwoPages = {
    "   ",         // 0: page line
    "AB CD",       // 1
    "EF",          // 2
    "   ",         // 3: page line
    "CD EF AB",    // 4
    "",            // 5: an empty line is one blank
};

struct Case {
  const char* pattern;
  CellPlace from;
  SearchDirection direction;
  bool wrap;
  std::optional<CellPlace> expected;
  bool wrapped;
};

}  // namespace

TEST(CellSearch, ForwardAndBackwardAcrossLinesAndPages) {
  const BaseBook book = bookOf(TwoPages);
  ASSERT_TRUE(book.hasPageLines());
  const auto F = SearchDirection::Forward;
  const auto B = SearchDirection::Backward;
  const Case cases[] = {
      {"CD", {1, 0}, F, false, CellPlace{1, 3}, false},
      {"CD", {1, 3}, F, false, CellPlace{4, 0}, false},  // strictly after the cursor, over the page line
      {"CD", {4, 0}, F, false, std::nullopt, false},
      {"CD", {4, 0}, F, true, CellPlace{1, 3}, true},
      {"CD", {4, 0}, B, false, CellPlace{1, 3}, false},
      {"CD", {1, 3}, B, true, CellPlace{4, 0}, true},
      {"CD", {1, 3}, F, true, CellPlace{4, 0}, false},
      {"D E", {1, 0}, F, false, CellPlace{1, 4}, false},   // the line end is one blank
      {"F C", {1, 0}, F, false, CellPlace{2, 1}, false},   // the page line between is passed over
      {"EF A", {1, 0}, F, false, CellPlace{4, 3}, false},
      {"B  ", {1, 0}, F, false, CellPlace{4, 7}, false},   // the line end and the empty line
      {"EF   ", {1, 0}, F, false, std::nullopt, false},    // a page line's blanks are not in the flow
      {"GH", {1, 0}, F, true, std::nullopt, false},
      {"AB", {0, 0}, F, false, CellPlace{1, 0}, false},    // a place on a page line starts before its next line
  };
  for (const Case& c : cases) {
    bool wrapped = false;
    const auto found = findCells(book, c.pattern, c.from, c.direction, c.wrap, &wrapped);
    const std::string name = std::string(c.pattern) + " from " + std::to_string(c.from.line) + ":" +
                             std::to_string(c.from.cell) + (c.direction == F ? " forward" : " backward");
    ASSERT_EQ(c.expected.has_value(), found.has_value()) << name;
    if (found) {
      EXPECT_EQ(*c.expected, found->start) << name;
    }
    EXPECT_EQ(c.wrapped, wrapped) << name;
  }
}

TEST(CellSearch, TheOnlyMatchUnderTheCursorIsFoundAgainAfterWrapping) {
  const BaseBook book = bookOf({"", "XY AB", "CD"});
  bool wrapped = false;
  const auto found = findCells(book, "AB", {1, 3}, SearchDirection::Forward, true, &wrapped);
  ASSERT_TRUE(found);
  EXPECT_EQ((CellPlace{1, 3}), found->start);
  EXPECT_TRUE(wrapped);
  EXPECT_FALSE(findCells(book, "", {1, 0}, SearchDirection::Forward, true));
}

TEST(CellSearch, AllMatchesDoNotOverlapAndEndBehindTheirLastCell) {
  const BaseBook book = bookOf({"   ", "AAAA", "A"});
  const std::vector<CellMatch> matches = findAllCells(book, "AA");
  ASSERT_EQ(2u, matches.size());
  EXPECT_EQ((CellPlace{1, 0}), matches[0].start);
  EXPECT_EQ((CellPlace{1, 2}), matches[0].end);
  EXPECT_EQ((CellPlace{1, 2}), matches[1].start);
  // "A" + line end + "A": the end lies behind the line end of line 1.
  const std::vector<CellMatch> over = findAllCells(book, "A A");
  ASSERT_EQ(1u, over.size());
  EXPECT_EQ((CellPlace{1, 3}), over[0].start);
  EXPECT_EQ((CellPlace{2, 1}), over[0].end);
}

TEST(CellSearch, PageLinesOnlyWhenEveryPageHasOne) {
  // Line 3 opens the second page with cells: no page lines at all, so line 0 is searched too.
  const BaseBook book = bookOf({"   ", "AB", "CD", "XY"});
  EXPECT_FALSE(book.hasPageLines());
  const auto found = findCellsFrom(book, "  ", {0, 0});
  ASSERT_TRUE(found);
  EXPECT_EQ((CellPlace{0, 0}), found->start);
}

TEST(CellSearch, SpansOfMatchesOnTheLinesShownAndTheCellsOfARange) {
  const BaseBook book = bookOf(TwoPages);
  // "CD EF": from line 1 cell 3 over its line end into line 2, and on line 4.
  EXPECT_EQ((std::vector<LineSpan>{{1, 3, 6}, {2, 0, 2}}), matchSpans(book, "CD EF", 0, 3));
  // Only line 2 shown: the match that begins on line 1 still marks it.
  EXPECT_EQ((std::vector<LineSpan>{{2, 0, 2}}), matchSpans(book, "CD EF", 2, 3));
  EXPECT_EQ((std::vector<LineSpan>{{4, 0, 5}}), matchSpans(book, "CD EF", 3, 6));
  EXPECT_TRUE(matchSpans(book, "", 0, 6).empty());

  // A block from line 1 cell 3 to line 4 cell 2: its line ends begin new pieces, the page
  // line between is not in it.
  EXPECT_EQ((std::vector<std::string>{"CD", "EF", "CD"}), cellsBetween(book, {1, 3}, {4, 2}));
  EXPECT_EQ((std::vector<std::string>{"B C"}), cellsBetween(book, {1, 1}, {1, 4}));
  EXPECT_TRUE(cellsBetween(book, {1, 4}, {1, 4}).empty());
}
