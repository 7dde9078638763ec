// tests/tables/cell_table_test.cpp - a dot group to its code character and display text.
#include "tables/cell_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "support/files.h"
#include "support/sjis.h"
#include "tables/table_reader.h"

namespace {

constexpr char Table[] =  // dots 1-6 as 0/1, code character, display text
    "000000 　\n"
    "100000Aア\n"
    "110000Bイ\n"
    "110000Zヰ\n"  // same pattern again: never reached
    "110100Fエ\n";

// A group as the token loops read it, looked up in the table as its stream stands.
CellFound lookup(const char* group) {
  return lookupCell(currentCellTable(), dotBitsOf(group, group + std::strlen(group)));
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
    EXPECT_EQ(c.code, lookup(c.group).code);
  }
}

TEST(LookupCell, DisplayTextOfTheFirstLineWithThePatternEmptyAfterAMiss) {
  FixtureTable table(state.cellTableFile, Table + std::string("001000\n"));
  EXPECT_EQ(sjis("イ"), std::string(lookup("12").text));
  EXPECT_STREQ("", lookup("4").text);
  // A line too short to carry a code is found, but gives no cell.
  EXPECT_EQ(0, lookup("3").code);
  EXPECT_STREQ("", lookup("3").text);
}

TEST(LookupCell, CommentThatLooksLikeACellIsNeverMatched) {
  FixtureTable table(state.cellTableFile, ";100000Xコメント\n100000Aア\n");
  EXPECT_EQ('A', lookup("1").code);
}

// The token loop's reading of a group, sixteen bytes at a time, against a byte-by-byte read:
// groups short and long, with a "0", other bytes or the line's end inside, at every place
// of the buffer up to its last byte.
TEST(ReadDotGroup, MatchesAReadByteByByteAnywhereInTheBuffer) {
  const std::string groups[] = {"1",      "12",        "123456", "1234561", "6543216",  "12345612", "123456123456",
                                "102",    "0",         "12#3",   "1/2",     "6*",       "3;4",      "",
                                "\x82\xa0" "1", "1234567"};
  char buffer[40];
  for (const std::string& group : groups) {
    for (const std::string& end : {std::string("."), std::string("")}) {
      const std::string text = group + end;
      for (std::size_t at = 0; at + text.size() < sizeof buffer; ++at) {
        std::memset(buffer, '5', sizeof buffer);  // digits behind the text must not count
        std::memcpy(buffer + at, text.c_str(), text.size() + 1);
        const char* close = nullptr;
        const int bits = readDotGroup(buffer + at, buffer + sizeof buffer, close);
        const char* expectedClose = buffer + at + group.size();
        ASSERT_EQ(expectedClose, close) << text << " at " << at;
        ASSERT_EQ(dotBitsOf(buffer + at, expectedClose), bits) << text << " at " << at;
      }
    }
  }
}
