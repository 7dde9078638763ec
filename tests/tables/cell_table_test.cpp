// tests/tables/cell_table_test.cpp - a dot group to its code character and display text.
#include "tables/cell_table.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "support/files.h"
#include "support/sjis.h"

namespace {

constexpr char Table[] =  // dots 1-6 as 0/1, code character, display text
    "000000 　\n"
    "100000Aア\n"
    "110000Bイ\n"
    "110000Zヰ\n"  // same pattern again: never reached
    "110100Fエ\n";

std::uint8_t lookup(const char* group) {
  copyBounded(state.workLine, group);
  return lookupCell();
}

}  // namespace

TEST(LookupCell, DotDigitsInAnyOrderUpToTheFirstZero) {
  FixtureTable table(state.cellTableFile, Table);
  const struct {
    const char* group;
    std::uint8_t code;
  } cases[] = {
      {"12", 'B'}, {"21", 'B'}, {"1122", 'B'}, {"2211", 'B'}, {"1204", 'B'}, {"124", 'F'},
      {"1", 'A'},  {"0", ' '},  {"a", ' '},    {"7", ' '},    {"1x2", 'B'},  {"0124", ' '},
      {"3", 0},    {"124\x82\x50", 'F'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    EXPECT_EQ(c.code, lookup(c.group));
    EXPECT_EQ(c.code, state.lastCode);
  }
}

TEST(LookupCell, DisplayTextOnAHitEmptyAfterAMissUntouchedForAnEmptyGroup) {
  FixtureTable table(state.cellTableFile, Table);
  lookup("12");
  EXPECT_EQ(sjis("イ"), std::string(state.tableLine));
  EXPECT_STREQ("12", state.workLine);  // the group itself stays
  lookup("3");
  EXPECT_STREQ("", state.tableLine);
  lookup("1");
  EXPECT_EQ(0, lookup(""));
  EXPECT_EQ(0, state.lastCode);
  EXPECT_EQ(sjis("ア"), std::string(state.tableLine));
}

TEST(LookupCell, CommentThatLooksLikeACellIsNeverMatched) {
  FixtureTable table(state.cellTableFile, ";100000Xコメント\n100000Aア\n");
  EXPECT_EQ('A', lookup("1"));
}
