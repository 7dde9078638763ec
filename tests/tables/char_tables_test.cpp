// tests/tables/char_tables_test.cpp - the character-to-dots passes and their closing passes.
#include "tables/char_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "support/files.h"
#include "support/sjis.h"

namespace {

struct Case {
  std::string in;
  std::string out;
};

using Pass = void (*)(char (&)[WorkLineSize]);

std::string run(Pass pass, const std::string& in) {
  char line[WorkLineSize];
  copyBounded(line, in.c_str());
  pass(line);
  return line;
}

void expectAll(Pass pass, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.in));
    EXPECT_EQ(c.out, run(pass, c.in));
  }
}

}  // namespace

TEST(SplitDoubledCharacters, DotBetweenEveryTwoEqualBytes) {
  expectAll(splitDoubledCharacters, {
      {"", ""}, {"1", "1"}, {"11", "1.1"}, {"111", "1.1.1"}, {"1221", "12.21"},
      {"..", "..."}, {"aab", "a.ab"}, {"\x82\x82", "\x82.\x82"},
  });
}

TEST(CollapseDotRuns, EveryRunOfDotsBecomesOne) {
  expectAll(collapseDotRuns, {
      {"", ""}, {".", "."}, {"...", "."}, {"1..2...3.", "1.2.3."}, {"..1", ".1"},
  });
}

TEST(TranslateHalfWidth, NotationCharactersStayEverythingElseIsLookedUp) {
  FixtureTable table(state.han2numFile,
                     "0=0\n"
                     "a=1.\n"
                     "A=6.1.\n"
                     "b=\n"           // an empty value only removes its key
                     "x=xyzzy\n"      // the value is not looked up again
                     "7=7.\n"
                     "ab=99\n"        // hidden behind "a" and "b"
                     "cd=145.\n");
  expectAll(translateHalfWidth, {
      {"", ""},
      {"12.3/4*5;6", "12.3/4*5;6"},
      {"112..3", "1.12.3"},
      {"0", "0"}, {"7", "7."}, {"8", ""}, {"9 8", ""}, {" ", ""},
      {"a", "1."}, {"A", "6.1."}, {"aa", "1.1."}, {"ab", "1."}, {"b1", "1"},
      {"x1", "xyz.zy1"}, {"c", ""}, {"cd", "145."}, {"dc", ""},
      {"2;a", "2;1."}, {"\x82\x50", ""},
  });
}

// A byte that its own key settles (removed, or given back as it is) passes without a
// lookup; a longer key that comes first, or the empty key, keeps it looked up.
TEST(TranslateHalfWidth, BytesTheirOwnKeySettlesAndBytesItDoesNot) {
  {
    FixtureTable table(state.han2numFile, "%=\n0=0\na=1.\n");
    expectAll(translateHalfWidth, {{"%1.%0.a", "1.0.1."}, {"%%0%", "0"}});
  }
  {
    FixtureTable table(state.han2numFile, "%a=45.\n0a=36.\n%=\n0=0\na=1.\n");
    expectAll(translateHalfWidth, {{"%a%1.0a0.a", "45.1.36.0.1."}});
  }
}

TEST(TranslateFullWidth, CharactersFrom0x80AreLookedUpWhole) {
  FixtureTable table(state.zen2numFile,
                     "キャ=4.16.\n"
                     "キ=126.\n"
                     "か=16.\n"
                     "ｶ=16.\n"
                     "ア=ab\n"       // half-width values pass on for HAN2NUM
                     "a=9.\n");      // begins below 0x80: never used
  expectAll(translateFullWidth, {
      {"", ""},
      {sjis("キャ"), "4.16."}, {sjis("キ"), "126."}, {sjis("キキ"), "126.126."},
      {sjis("かか"), "16.16."}, {sjis("ア"), "ab"}, {"a1 2", "a1 2"},
      {sjis("ン"), ""}, {sjis("ンか"), "16."}, {sjis("ﾝか"), "16."}, {sjis("ｶﾝ"), "16."},
      {"\x82", ""}, {sjis("か") + "\x82", "16."},
      {sjis("1か2"), "1.16.2"}, {sjis("か.."), "16."},
  });
}

TEST(TablePasses, GrowthStopsAtTheEndOfWorkLine) {
  FixtureTable table(state.han2numFile, "x=" + std::string(300, 'y') + "\n");
  const std::string grown = run(translateHalfWidth, std::string(8, 'x'));
  EXPECT_EQ(1023u, grown.size());
  EXPECT_EQ('y', grown[0]);
  EXPECT_EQ("y.y", grown.substr(1020));
}
