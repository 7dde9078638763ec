// tests/kana/word_list_test.cpp - the exception table and user dictionaries.
#include "kana/word_list.h"

#include <gtest/gtest.h>

#include "kana/rules.h"
#include "support/sjis.h"
#include "token_tables.h"

TEST(WordList, ReadsUtf8AndShiftJisWithCommentsQuotesAndBadLines) {
  const std::string text =
      "# 表記,点字かな,品詞\n"
      "日本点字図書館,ニッポン　テンジ　トショカン,固有名詞\n"
      "\"花,子\",はなこ,人名\r\n"
      "CD,シーディー\n"
      "漢字だけ\n"
      "読み,kana\n";
  for (const std::string& bytes : {text, sjis(text)}) {
    WordList words;
    const std::vector<std::string> problems = words.read(bytes, true);
    EXPECT_EQ(3u, words.size());
    ASSERT_EQ(2u, problems.size());
    EXPECT_EQ("line 5: needs a print form and its braille kana (kana only)", problems[0]);
    EXPECT_EQ(0u, problems[1].rfind("line 6:", 0));
    const std::vector<WordMatch> spans = words.findUserSpans("花，子とＣＤ");  // input is widened, as are print forms
    ASSERT_EQ(2u, spans.size());
    EXPECT_EQ("ハナコ", spans[0].entry->reading);
    EXPECT_EQ("人名", spans[0].entry->pos);
    EXPECT_EQ("シーディー", spans[1].entry->reading);
  }
}

TEST(WordList, LongestUserSpanWinsLeftToRight) {
  WordList words;
  words.read("日本,ニッポン\n日本点字,ニッポン　テンジ\n点字図書館,テンジ　トショカン\n", true);
  const std::string sentence = "日本点字図書館と点字図書館";
  const std::vector<WordMatch> spans = words.findUserSpans(sentence);
  ASSERT_EQ(2u, spans.size());
  EXPECT_EQ("日本点字", sentence.substr(spans[0].begin, spans[0].end - spans[0].begin));
  EXPECT_EQ("点字図書館", sentence.substr(spans[1].begin, spans[1].end - spans[1].begin));
}

TEST(WordList, BuiltInEntriesReplaceWholeTokensOnlyAndUserEntriesWin) {
  WordList words;
  words.read("私,ワタシ,代名詞\nお父さん,オトーサン\n", false);
  words.read("お父さん,トーチャン\n", true);
  TokenTable table = tokens({"お|接頭辞|オ", "父|名詞-普通名詞|チチ", "さん|接尾辞-名詞的|サン", "と|助詞-格助詞|ト",
                             "私立|名詞-普通名詞|シリツ", "の|助詞-格助詞|ノ", "私|代名詞|ワタクシ"});
  EXPECT_EQ("トーチャント　シリツノ　ワタシ", joinUnits(applyRules(table, words)));
}

TEST(WordList, ABlankInsideAReadingBreaksTheUnitAndAPersonNameTakesATitle) {
  WordList words;
  words.read("日本点字図書館,ニッポン テンジ トショカン,固有名詞\n花子,ハナコ,人名\n", true);
  TokenTable table = tokens({"日本点字図書館|名詞-固有名詞|ニッポンテンジトショカン", "の|助詞-格助詞|ノ", "花子|名詞-固有名詞|ハナゴ",
                             "さん|接尾辞-名詞的|サン"});
  EXPECT_EQ("ニッポン　テンジ　トショカンノ　ハナコ　サン", joinUnits(applyRules(table, words)));
}
