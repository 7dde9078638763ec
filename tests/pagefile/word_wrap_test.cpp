// tests/pagefile/word_wrap_test.cpp - the wrap of a full line at its last blank.
#include "pagefile/word_wrap.h"

#include <gtest/gtest.h>

#include <string>

TEST(DecideWrap, CarriesTheCellsBehindTheLastBlank) {
  const struct {
    std::string line;
    char cell;
    bool drop;
    int carried;
  } cases[] = {
      {"AB CDE", 'F', false, 3},   // CDE goes on with F
      {"AB C E", 'F', false, 1},   // only the word the cell belongs to
      {"ABCDE ", 'F', false, 0},   // the line ended at a blank: F begins the next line
      {"A BCDE", 'F', false, 4},
      {" ABCDE", 'F', false, 5},   // a blank in front still marks a word that fits a line
      {"ABCDEF", 'G', false, 0},   // longer than a line: cut as it stands
      {"AB CDE", ' ', true, 0},    // a blank that does not fit ends the line and goes
      {"ABCDEF", ' ', true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line + "|" + c.cell);
    const WrapDecision decision = decideWrap(c.line.data(), static_cast<int>(c.line.size()), c.cell);
    EXPECT_EQ(c.drop, decision.dropCell);
    EXPECT_EQ(c.carried, decision.carried);
  }
}

TEST(DropsAfterWrap, OnlyABlankThatWouldOpenALineBegunByAWrap) {
  EXPECT_TRUE(dropsAfterWrap(' ', 0, true));
  EXPECT_FALSE(dropsAfterWrap(' ', 0, false));  // a line begun by "/" keeps its indent
  EXPECT_FALSE(dropsAfterWrap(' ', 1, true));
  EXPECT_FALSE(dropsAfterWrap('A', 0, true));
}
