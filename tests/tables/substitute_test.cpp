// tests/tables/substitute_test.cpp - ZEN2ZEN.DAT rules over the rendered text, then the
// blanks deleted.
#include "tables/substitute.h"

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

std::string substituted(const std::string& in) {
  copyBounded(state.render.text, in.c_str());
  substituteLine();
  return state.render.text;
}

void expectAll(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(utf8(c->in));
    EXPECT_EQ(c->out, substituted(c->in));
  }
}

}  // namespace

TEST(SubstituteLine, WithoutRulesOnlyHalfWidthBlanksGo) {
  FixtureTable table(state.zen2zenFile, "no rules here\n\n");
  const Case cases[] = {
      {"", ""},
      {sjis("ア イ　ウ "), sjis("アイ　ウ")},
      {"   ", ""},
      {"\x82 \x82", "\x82 \x82"},  // 0x20 as a second byte is part of a character
      {" \x82 a", "\x82 a"},
  };
  expectAll(std::begin(cases), std::end(cases));
}

TEST(SubstituteLine, FirstMatchingRuleAtEachTwoByteStep) {
  FixtureTable table(state.zen2zenFile,
                     "゛カ=ガ\n"
                     "゛=濁\n"         // above the longer pattern below, so that one never applies
                     "゛キ=ギ\n"
                     "ハ=ハハ\n"       // begins with its own pattern: applied once per occurrence
                     "ヤユ=ヨ\n"       // shortens by two bytes
                     "ー=\n"           // keeps the text and hides the next rule
                     "ー=長\n"
                     "ン=a=b\n"        // everything after the first "="
                     "ロ= \n"          // a single blank: deletes the pattern
                     "ヲワ=X\n");
  const Case cases[] = {
      {sjis("゛カ"), sjis("ガ")},
      {sjis("゛キ"), sjis("濁キ")},
      {sjis("ハハ"), sjis("ハハハハ")},
      {sjis("ヤユア"), sjis("ヨア")},
      {sjis("ヤユヤユ"), sjis("ヨヨ")},
      {sjis("ーー"), sjis("ーー")},
      {sjis("ン"), "a=b"},
      {sjis("アロイ"), sjis("アイ")},
      {sjis("ヲ"), sjis("ヲ")},                 // the pattern runs past the end of the text
      {"a" + sjis("゛カ"), "a" + sjis("゛カ")},  // a half-width byte shifts the steps off the characters
      {"ab" + sjis("゛カ"), "ab" + sjis("ガ")},
  };
  expectAll(std::begin(cases), std::end(cases));
}

TEST(SubstituteLine, LoneEqualsSignHidesEveryRuleBelowIt) {
  FixtureTable table(state.zen2zenFile,
                     "カ=ガ\n"
                     "=\n"
                     "キ=ギ\n"
                     "=ツ\n");  // an empty pattern with a replacement is passed over anywhere
  const Case cases[] = {
      {sjis("カキ"), sjis("ガキ")},
      {sjis("キカ"), sjis("キガ")},
      {sjis("ア ツ"), sjis("アツ")},
  };
  expectAll(std::begin(cases), std::end(cases));
}

TEST(SubstituteLine, EmptyPatternWithReplacementNeverGrowsTheLine) {
  FixtureTable table(state.zen2zenFile, "=ツ\n");
  EXPECT_EQ(sjis("アイ"), substituted(sjis("アイ")));
}

TEST(SubstituteLine, GrowthIsCutAt1023Bytes) {
  FixtureTable table(state.zen2zenFile, "ア=" + std::string(100, 'x') + "\n");
  std::string line;
  for (int i = 0; i < 40; ++i) line += sjis("ア");
  const std::string out = substituted(line);
  EXPECT_EQ(std::string(1023, 'x'), out);
}
