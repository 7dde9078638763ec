// tests/tables/normaliser_test.cpp - typed lines to pure Notation, and the order of
// translateLine.
#include "tables/normaliser.h"
#include "tables/translate_line.h"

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

std::string normalised(const std::string& in) {
  char line[WorkLineSize];
  copyBounded(line, in.c_str());
  normaliseNotation(line);
  return line;
}

std::string translated(const std::string& in) {
  TranslatedLine out;
  translateLine(in.c_str(), out);
  return out.text;
}

}  // namespace

TEST(NormaliseNotation, EveryGroupClosedByOneDotAndBreaksSetApart) {
  const Case cases[] = {
      {"", ""},
      {"12", "12."},
      {"12.", "12."},
      {"1 2\t\t4  5", "1.2.4.5."},
      {"12/", "12./."},
      {"12//3", "12././3."},
      {"1**", "1.*.*."},
      {"102", "1.0.2."},
      {"100", "1.0.0."},
      {"0", ".0."},
      {"11", "1.1."},
      {"1122", "1.12.2."},
      {"aa", "a.a."},
      {"12;", "12;."},
      {"   ", "."},
      {"\t", "."},
      {"1/0*", "1./.0.*."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(c.out, normalised(c.in));
  }
}

TEST(NormaliseNotation, AFullLineIsCutAt1023Bytes) {
  const std::string full(1023, '1');  // no room for the closing dot, then a dot per pair
  const std::string out = normalised(full);
  EXPECT_EQ(1023u, out.size());
  EXPECT_EQ("1.1.1", out.substr(0, 5));
  EXPECT_EQ('1', out.back());
  const std::string zeros = normalised(std::string(600, '0'));
  EXPECT_EQ(".0.", zeros.substr(0, 3));
  EXPECT_LE(zeros.size(), 1023u);
}

TEST(TranslateLine, FullWidthThenNormaliserThenHalfWidth) {
  FixtureTable zen(state.zen2numFile,
                   "あ=1.\n"
                   "い=b\n"     // a half-width value translated further by HAN2NUM
                   "　=0.\n"
                   "う=9 9\n");  // blanks in a value are set apart like typed ones
  FixtureTable han(state.han2numFile,
                   "0=0\n"
                   "b=12.\n"
                   "9=\n"
                   "c c=14.\n"   // contains a blank: never matches
                   "bb=4.\n");   // doubled letters are split first: never matches
  const Case cases[] = {
      {sjis("あい"), "1.12."},
      {sjis("あ　い"), "1.0.12."},
      {sjis("う"), "."},
      {"c c", "."},
      {"bb", "12.12."},
      {sjis("あ") + "/" + sjis("い"), "1./12."},
      {"12 4", "12.4."},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.in));
    EXPECT_EQ(c.out, translated(c.in));
  }
}

TEST(TranslateLine, WithoutAZeroEntryBlankCellsDisappear) {
  FixtureTable han(state.han2numFile, "a=1.\n");
  EXPECT_EQ("1.2.", translated("1 0 2"));
}
