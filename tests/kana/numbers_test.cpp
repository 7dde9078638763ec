// tests/kana/numbers_test.cpp - digits, kanji numerals, counters and dates.
#include "kana/numbers.h"

#include <gtest/gtest.h>

#include "kana/rules.h"
#include "token_tables.h"

TEST(KanjiNumeralDigits, PlacesGroupsAndWhatIsNoNumeral) {
  const struct { const char* kanji; const char* digits; } cases[] = {
      {"三百", "３００"}, {"十", "１０"}, {"二十一", "２１"}, {"千九百八十五", "１９８５"},
      {"二〇二四", "２０２４"}, {"五万四千三百九", "５マン　４３０９"}, {"三兆二千四百万", "３チョー　２４００マン"},
      {"十万", "１０マン"}, {"一億", "１オク"}, {"山", ""}, {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kanji);
    EXPECT_EQ(c.digits, kanjiNumeralDigits(c.kanji));
  }
}

TEST(GroupLongDigits, FiveDigitsAndMoreGoBy10000) {
  EXPECT_EQ("２０２４", groupLongDigits("２０２４"));
  EXPECT_EQ("５マン　４３０９", groupLongDigits("５４３０９"));
  EXPECT_EQ("１２マン", groupLongDigits("１２００００"));
  EXPECT_EQ("０１２３４５", groupLongDigits("０１２３４５"));  // a leading zero: a code, kept
}

TEST(FoldNumbers, CountersByLastDigitDatesAndNativeCounters) {
  const WordList none;
  const struct { std::vector<std::string> rows; const char* units; } cases[] = {
      {{"３|名詞-数詞|サン|漢", "本|接尾辞-名詞的-助数詞|ポン|漢"}, "３ボン"},
      {{"一|名詞-数詞|イッ|漢", "本|接尾辞-名詞的-助数詞|ポン|漢"}, "１ポン"},
      {{"１|名詞-数詞|イチ|漢", "０|名詞-数詞|レイ|漢", "本|接尾辞-名詞的-助数詞|ホン|漢"}, "１０ポン"},
      {{"６|名詞-数詞|ロク|漢", "分|接尾辞-名詞的-助数詞|フン|漢"}, "６プン"},
      {{"三|名詞-数詞|サン|漢", "階|接尾辞-名詞的-助数詞|カイ|漢"}, "３ガイ"},
      {{"三百|名詞-数詞|サンビャク|漢", "人|接尾辞-名詞的|ニン|漢"}, "３００ニン"},
      {{"一|名詞-数詞|ヒト|和", "つ|接尾辞-名詞的-助数詞|ツ|和"}, "ヒトツ"},
      {{"４|名詞-数詞|ヨン|和", "月|名詞-普通名詞-助数詞可能|ガツ|漢", "１|名詞-数詞|イチ|漢", "５|名詞-数詞|ゴ|漢", "日|接尾辞-名詞的-助数詞|ニチ|漢"},
       "４ガツ　１５ニチ"},
      {{"５|名詞-数詞|ゴ|漢", "月|名詞-普通名詞-助数詞可能|ガツ|漢", "１|名詞-数詞|イチ|漢", "日|接尾辞-名詞的-助数詞|ニチ|漢"}, "５ガツ　１ニチ"},
      {{"２|名詞-数詞|ニ|漢", "０|名詞-数詞|レイ|漢", "日|接尾辞-名詞的-助数詞|ニチ|漢"}, "２０カ"},
      {{"３|名詞-数詞|サン|漢", "．|補助記号-句点", "１|名詞-数詞|イチ|漢", "４|名詞-数詞|ヨン|漢"}, "３．１４"},
      {{"二十|名詞-数詞|ニジッ|漢", "歳|接尾辞-名詞的-助数詞|サイ|漢", "の|助詞-格助詞|ノ"}, "ハタチノ"},
      {{"百|名詞-数詞|ヒャク|漢", "二十|名詞-数詞|ニジッ|漢", "歳|接尾辞-名詞的-助数詞|サイ|漢"}, "１２０サイ"},
      // 分 the dictionary takes for the suffix ブン: minutes, unless a fraction follows
      {{"五|名詞-数詞|ゴ|漢", "分|接尾辞-名詞的-サ変可能|ブン|漢", "で|助詞-格助詞|デ"}, "５フンデ"},
      {{"八|名詞-数詞|ハチ|漢", "分|接尾辞-名詞的-サ変可能|ブン|漢"}, "８プン"},
      {{"四|名詞-数詞|ヨン|漢", "分|接尾辞-名詞的-サ変可能|ブン|漢", "の|助詞-格助詞|ノ", "一|名詞-数詞|イチ|漢"}, "４ブンノ　１"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    TokenTable table = tokens(c.rows);
    EXPECT_EQ(c.units, joinUnits(applyRules(table, none)));
  }
}

TEST(FoldNumbers, ACounterChangedByTheRuleIsMarked) {
  TokenTable table = tokens({"３|名詞-数詞|サン|漢", "本|接尾辞-名詞的-助数詞|ポン|漢"});
  applyRules(table, WordList());
  ASSERT_EQ(2u, table.size());
  EXPECT_EQ("rule", table[1].reason);
}
