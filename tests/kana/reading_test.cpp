// tests/kana/reading_test.cpp - the braille kana of single tokens.
#include "kana/reading.h"

#include <gtest/gtest.h>

#include "kana/rules.h"
#include "token_tables.h"

TEST(AlignReading, LongVowelsParticlesAndWhatStaysAsSpelt) {
  const struct { const char* kana; const char* pron; const char* braille; } cases[] = {
      {"トウキョウ", "トーキョー", "トーキョー"},  // ウ段・オ段 long vowels
      {"クウキ", "クーキ", "クーキ"},
      {"ユウガタ", "ユーガタ", "ユーガタ"},      // 和語 too
      {"オモウ", "オモウ", "オモウ"},            // verb-final ウ is heard as ウ
      {"イウ", "ユー", "イウ"},                  // 言う: the heard form differs, the spelling stays
      {"センセイ", "センセー", "センセイ"},      // エ段 keeps イ
      {"オオキイ", "オーキー", "オオキイ"},      // オ段 written お keeps オ
      {"トオル", "トール", "トオル"},
      {"ハ", "ワ", "ワ"},                        // particles
      {"ヘ", "エ", "エ"},
      {"ヲ", "オ", "ヲ"},                        // を stays
      {"コンニチハ", "コンニチワ", "コンニチワ"},
      {"ツヅク", "ツズク", "ツヅク"},            // ヅ as spelt
      {"カワ", "カワ", "カワ"},
      {"ミズウミ", "ミズウミ", "ミズウミ"},      // a seam: no long vowel
      {"キョウ", "キョー", "キョー"},
      {"ケイ", "ケー", "ケイ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kana);
    EXPECT_EQ(c.braille, alignReading(c.kana, c.pron));
  }
}

TEST(ReadToken, LoanwordsKatakanaUnknownWordsAndSymbols) {
  const struct { const char* row; const char* pron; const char* braille; const char* reason; } cases[] = {
      {"ボウリング|名詞-普通名詞|ボウリング|外", "ボーリング", "ボウリング", ""},  // loanwords keep print spelling
      {"ウインドウ|名詞-普通名詞|ウインドウ|外", "ウインドー", "ウインドウ", ""},
      {"そう|副詞|ソウ|和", "ソー", "ソー", ""},
      {"ありがとう|感動詞|アリガトウ|和", "アリガトー", "アリガトー", ""},
      {"ぴかぴか|副詞", "", "ピカピカ", ""},          // unknown kana word: as written
      {"ゴジラ|名詞-普通名詞", "", "ゴジラ", ""},
      {"魑魅|名詞-普通名詞", "", "魑魅", "unknown"},   // unknown kanji: kept and listed
      {"。|補助記号-句点", "", "。", ""},
      {"２０|名詞-数詞|ニジュウ|漢", "ニジュー", "２０", ""},
      {"ＡＩ|名詞-普通名詞|エーアイ|記号", "エーアイ", "ＡＩ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Token t = tok(c.row);
    t.pron = c.pron;
    t.braille.clear();
    readToken(t);
    EXPECT_EQ(c.braille, t.braille);
    EXPECT_EQ(c.reason, t.reason);
  }
}

TEST(ReadToken, ForcedReadingIsTakenAsGiven) {
  Token t = tok("お父さん|名詞-普通名詞|オトーサン");
  t.forced = true;
  t.pron = "オチチサン";
  readToken(t);
  EXPECT_EQ("オトーサン", t.braille);
}

TEST(ApplyRules, AVoicedCompoundFormStandingAloneIsMadeVoiceless) {
  const WordList none;
  const struct { std::vector<std::string> rows; const char* units; } cases[] = {
      {{"大きな|連体詞|オオキナ", "川|名詞-普通名詞|ガワ|和||濁音形"}, "オオキナ　カワ"},
      {{"川|名詞-普通名詞|ガワ|和||濁音形", "の|助詞-格助詞|ノ"}, "カワノ"},
      {{"小|接頭辞|オ|和", "川|名詞-普通名詞|ガワ|和||濁音形"}, "オガワ"},  // after a prefix it is voiced
      {{"本|接尾辞-名詞的|ポン|漢||半濁音形"}, "ホン"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    TokenTable table = tokens(c.rows);
    EXPECT_EQ(c.units, joinUnits(applyRules(table, none)));
  }
  TokenTable lone = tokens({"川|名詞-普通名詞|ガワ|和||濁音形"});
  applyRules(lone, none);
  EXPECT_EQ("rule", lone[0].reason) << "a reading the rules changed goes on the proofreading list";
}

TEST(ApplyRules, NaniBeforeCaseParticlesNanBeforeTheRest) {
  const WordList none;
  const struct { std::vector<std::string> rows; const char* units; } cases[] = {
      {{"何|代名詞|ナン|和", "を|助詞-格助詞|ヲ"}, "ナニヲ"},
      {{"何|代名詞|ナン|和", "も|助詞-係助詞|モ"}, "ナニモ"},
      {{"何|代名詞|ナン|和", "の|助詞-格助詞|ノ"}, "ナンノ"},
      {{"何|代名詞|ナン|和", "です|助動詞|デス"}, "ナンデス"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    TokenTable table = tokens(c.rows);
    EXPECT_EQ(c.units, joinUnits(applyRules(table, none)));
  }
}

TEST(ApplyRules, CommonSecondElementsAreVoicedInCompounds) {
  const WordList none;
  const struct { std::vector<std::string> rows; const char* units; } cases[] = {
      {{"記念|名詞-普通名詞|キネン|漢", "日|名詞-普通名詞|ヒ|和"}, "キネンビ"},
      {{"締め切り|名詞-普通名詞|シメキリ|和", "日|名詞-普通名詞|ヒ|和", "に|助詞-格助詞|ニ"}, "シメキリビニ"},
      {{"最終|名詞-普通名詞|サイシュー|漢", "日|名詞-普通名詞-助数詞可能|ニチ|漢"}, "サイシュービ"},
      {{"暑い|形容詞-一般|アツイ|和", "日|名詞-普通名詞|ヒ|和"}, "アツイ　ヒ"},        // after an adjective: a word of its own
      {{"３|名詞-数詞|サン|漢", "日|名詞-普通名詞-助数詞可能|ニチ|漢"}, "３カ"},      // a date, not a compound
      {{"乗車|名詞-普通名詞|ジョーシャ|漢", "口|名詞-普通名詞|クチ|和"}, "ジョーシャグチ"},
      {{"玄関|名詞-普通名詞|ゲンカン|漢", "口|名詞-普通名詞|クチ|和", "で|助詞-格助詞|デ"}, "ゲンカングチデ"},
      {{"奥|名詞-普通名詞|オク|和", "様|接尾辞-名詞的|サマ|和", "方|名詞-普通名詞-助数詞可能|カタ|和"}, "オクサマガタ"},
      {{"あなた|代名詞|アナタ|和", "方|接尾辞-名詞的|カタ|和"}, "アナタガタ"},
      {{"あなた|代名詞|アナタ|和", "方|名詞-普通名詞|カタ|和", "の|助詞-格助詞|ノ"}, "アナタガタノ"},  // as a noun too
      {{"皆|名詞-普通名詞|ミナ|和", "様|接尾辞-名詞的|サマ|和", "方|名詞-普通名詞|ホー|漢"}, "ミナサマガタ"},
      {{"読み|動詞-一般|ヨミ|和|連用形-一般", "方|接尾辞-名詞的|カタ|和"}, "ヨミカタ"},  // the way of reading: plain
      {{"この|連体詞|コノ|和", "方|名詞-普通名詞|カタ|和"}, "コノ　カタ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    TokenTable table = tokens(c.rows);
    EXPECT_EQ(c.units, joinUnits(applyRules(table, none)));
  }
}

TEST(ApplyRules, FormerBeforeAnOfficeIsThePrefixZen) {
  const WordList none;
  const struct { std::vector<std::string> rows; const char* units; } cases[] = {
      {{"前|名詞-普通名詞|マエ|和", "社長|名詞-普通名詞|シャチョー|漢", "が|助詞-格助詞|ガ"}, "ゼンシャチョーガ"},
      {{"前|名詞-普通名詞|マエ|和", "首相|名詞-普通名詞|シュショー|漢"}, "ゼンシュショー"},
      {{"前|名詞-普通名詞|マエ|和", "庭|名詞-普通名詞|ニワ|和"}, "マエニワ"},  // no office
      {{"駅|名詞-普通名詞|エキ|漢", "前|名詞-普通名詞|マエ|和", "市長|名詞-普通名詞|シチョー|漢"}, "エキマエ　シチョー"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    TokenTable table = tokens(c.rows);
    EXPECT_EQ(c.units, joinUnits(applyRules(table, none)));
  }
}

TEST(ApplyRules, IuKeepsIInEveryForm) {
  TokenTable table = tokens({"言う|動詞-一般|ユウ|和|終止形-一般", "なら|助動詞|ナラ"});
  table[0].pron = "ユー";
  EXPECT_EQ("イウナラ", joinUnits(applyRules(table, WordList())));
  TokenTable plain = tokens({"結う|動詞-一般|ユウ|和|終止形-一般"});
  plain[0].pron = "ユウ";
  EXPECT_EQ("ユウ", joinUnits(applyRules(plain, WordList()))) << "only 言う is changed";
}
