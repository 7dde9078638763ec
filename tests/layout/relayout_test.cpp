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
