// tests/layout/relayout_test.cpp - long lines cut into lines of a layout, and the layout argument.
#include "layout/relayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Pieces = std::vector<std::string>;

TEST(WrapCells, LongLinesGoOnBehindTheirLastBlank) {
  const struct {
    std::string line;
    int cells;
    Pieces pieces;
  } cases[] = {
      {"", 6, {""}},                                   // an empty line stays a line
      {"ABCDEF", 6, {"ABCDEF"}},                       // exactly a line
      {"AB CDEFG", 6, {"AB ", "CDEFG"}},               // the word goes on whole
      {"AB CD EF GH", 6, {"AB CD ", "EF GH"}},
      {"ABCDEFGHIJ", 4, {"ABCD", "EFGH", "IJ"}},       // no blank: cut as it stands
      {"ABCDE  FG", 6, {"ABCDE ", "FG"}},              // the second blank would open the line
      {"ABCDEF   GH", 6, {"ABCDEF", "GH"}},            // every blank at the cut is dropped
      {"ABCDEF  ", 6, {"ABCDEF"}},                     // and leaves no empty line behind
      {"AB ABCDEFGH", 6, {"AB ", "ABCDEF", "GH"}},     // a word longer than a line is cut on its own line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.pieces, wrapCells(c.line, c.cells));
  }
}

// A page of one line has no line behind its page line: the page line takes a page of its
// own, and the cells begin the next one.
TEST(PageWriter, AtOneLinePerPageEachPageLineTakesAPageOfItsOwn) {
  FlowLayout layout;
  layout.cells = 8;
  layout.lines = 1;
  layout.pageLines = true;
  layout.numbers = true;
  PageWriter writer(layout, true);
  std::vector<FlowPlace> places;
  writer.item({FlowKind::Line, "AB", true}, &places);
  writer.item({FlowKind::BlankPage, "", true}, &places);
  writer.item({FlowKind::Line, "CD", false}, &places);
  EXPECT_EQ("      #A\nAB\n      #C\n  \n      #E\nCD", writer.takeBody());
  EXPECT_EQ(6, writer.pageCount());
  const long pages[] = {0, 2, 4};
  ASSERT_EQ(3u, places.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(pages[i], places[i].page);
    EXPECT_EQ(1, places[i].line);
  }
}
