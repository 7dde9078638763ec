// tests/pagefile/page_line_test.cpp - page lines as written and as recognised.
#include "pagefile/page_line.h"

#include <gtest/gtest.h>

#include <string>

#include "pagefile/base_format.h"

namespace {

std::string pageLine(long number, int cells, bool numbered) {
  char out[PageLineSize];
  formatPageLine(out, number, cells, numbered);
  return out;
}

bool recognised(const std::string& cells) { return isPageLine(cells.data(), cells.size()); }

}  // namespace

TEST(FormatPageLine, NumberEndsAtTheLastCellOfTheLine) {
  const struct {
    long number;
    int cells;
    std::string line;
  } cases[] = {
      {1, 32, std::string(30, ' ') + "#A\n"},
      {9, 32, std::string(30, ' ') + "#I\n"},
      {10, 32, std::string(29, ' ') + "#AJ\n"},
      {12, 32, std::string(29, ' ') + "#AB\n"},
      {100, 32, std::string(28, ' ') + "#AJJ\n"},
      {1234567890, 40, std::string(29, ' ') + "#ABCDEFGHIJ\n"},
      {7, 3, " #G\n"},
      {10, 3, "   \n"},  // no blank would be left before the sign
      {0, 5, "     \n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(c.line, pageLine(c.number, c.cells, true));
  }
}

TEST(FormatPageLine, UnnumberedIsTheUsualPageLineWhateverThePage) {
  EXPECT_EQ(PageLineText, pageLine(12, 32, false));
  EXPECT_EQ(PageLineText, pageLine(1, 40, false));
}

TEST(IsPageLine, BlanksThenAnOptionalNumberAtTheEnd) {
  const struct {
    std::string cells;
    bool pageLine;
  } cases[] = {
      {" ", true},
      {"  ", true},                               // as G inserts it
      {std::string(27, ' ') + "#", true},         // as the editor and /N write it unnumbered
      {std::string(29, ' ') + "#AB", true},
      {" #", true},
      {"", false},                                // an empty line is text
      {"#AB", false},                             // no blank before the number
      {"AB", false},
      {"  A", false},                             // a digit cell without the number sign
      {"  #AK", false},                           // K is no digit cell
      {"  #AB ", false},                          // the number must end the line
      {"  #A#B", false},
      {" A #B", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.cells + "\"");
    EXPECT_EQ(c.pageLine, recognised(c.cells));
  }
}

TEST(IsPageLine, RecognisesEveryNumberedLineItFormats) {
  for (long number : {1L, 9L, 10L, 99L, 100L, 9999L}) {
    std::string line = pageLine(number, 32, true);
    line.pop_back();  // its line end
    EXPECT_TRUE(recognised(line)) << number;
  }
}
