// tests/kana/context_rules_test.cpp - rules that read a word from the words around it:
// amounts, approximate numbers, days, digits joined by hyphens, addresses, signs,
// printed readings, place levels and compounds the dictionary cuts.
#include <gtest/gtest.h>

#include "kana/rules.h"
#include "token_tables.h"

namespace {

struct Case {
  std::vector<std::string> rows;
  const char* units;
};

void expectUnits(const Case* begin, const Case* end) {
  const WordList none;
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->units);
    TokenTable table = tokens(c->rows);
    EXPECT_EQ(c->units, joinUnits(applyRules(table, none)));
  }
}

template <std::size_t N>
void expectUnits(const Case (&cases)[N]) {
  expectUnits(cases, cases + N);
}

}  // namespace

TEST(ContextRules, AmountsKeepEveryDigitAfterManOkuCho) {
  const Case cases[] = {
      {{"３|名詞-数詞|サン|漢", "万|名詞-数詞|マン|漢", "８|名詞-数詞|ハチ|漢", "５|名詞-数詞|ゴ|漢", "００|名詞-数詞|ゼロ|外",
        "円|名詞-普通名詞-助数詞可能|エン|漢"},
       "３マン　８５００エン"},
      {{"１|名詞-数詞|イチ|漢", "２|名詞-数詞|ニ|漢", "万|名詞-数詞|マン|漢", "５|名詞-数詞|ゴ|漢", "０００|名詞-数詞|ゼロ|外",
        "人|接尾辞-名詞的|ニン|漢"},
       "１２マン　５０００ニン"},
      {{"二|名詞-数詞|ニ|漢", "億|名詞-数詞|オク|漢", "３|名詞-数詞|サン|漢", "０|名詞-数詞|ゼロ|外", "万|名詞-数詞|マン|漢",
        "円|名詞-普通名詞-助数詞可能|エン|漢"},
       "２オク　３０マンエン"},
      {{"五|名詞-数詞|ゴ|漢", "万|名詞-数詞|マン|漢", "四|名詞-数詞|ヨン|漢", "千|名詞-数詞|セン|漢"}, "５マン　４０００"},
  };
  expectUnits(cases);
}

TEST(ContextRules, ApproximateNumbersKeepBothDigitsAndTheirSu) {
  const Case cases[] = {
      // 二、三日: the dictionary reads 三日 ミッカ; an approximate count of days is ニチ
      {{"二|名詞-数詞|ニ|漢", "、|補助記号-読点", "三|名詞-数詞|ミ|和", "日|接尾辞-名詞的-助数詞|カ|和"}, "２・３ニチ"},
      {{"五、六|名詞-数詞|ゴロク|漢", "人|接尾辞-名詞的|ニン|漢"}, "５・６ニン"},
      {{"十|名詞-数詞|ジュー|漢", "数|名詞-数詞|スー|漢", "年|名詞-普通名詞-助数詞可能|ネン|漢"}, "ジュースーネン"},
      {{"数|名詞-数詞|スー|漢", "十|名詞-数詞|ジュー|漢", "人|接尾辞-名詞的|ニン|漢"}, "スージューニン"},
      // numbers that are not neighbours are a list, each read as it stands
      {{"二|名詞-数詞|ニ|漢", "、|補助記号-読点", "四|名詞-数詞|ヨッ|和", "日|接尾辞-名詞的-助数詞|カ|和"}, "２、　ヨッカ"},
  };
  expectUnits(cases);
}

TEST(ContextRules, DaysOfAMonth) {
  const Case cases[] = {
      // a date written in digits: digits and カ for the days read with カ, else ニチ
      {{"１|名詞-数詞|イチ|漢", "４|名詞-数詞|ヨン|漢", "日|接尾辞-名詞的-助数詞|ニチ|漢"}, "１４カ"},
      {{"二十四|名詞-数詞|ニジュウヨッ|漢", "日|接尾辞-名詞的-助数詞|カ|和"}, "２４カ"},
      {{"２|名詞-数詞|ニ|漢", "０|名詞-数詞|ゼロ|外", "日|接尾辞-名詞的-助数詞|カ|和"}, "２０カ"},
      {{"１|名詞-数詞|イチ|漢", "０|名詞-数詞|ゼロ|外", "日|接尾辞-名詞的-助数詞|カ|和", "に|助詞-格助詞|ニ"}, "１０カニ"},
      {{"３|名詞-数詞|サン|漢", "日|接尾辞-名詞的-助数詞|カ|和"}, "３カ"},
      {{"１|名詞-数詞|イチ|漢", "５|名詞-数詞|ゴ|漢", "日|接尾辞-名詞的-助数詞|ニチ|漢"}, "１５ニチ"},
      // after a month a kanji numeral is a date too, and the 1st is digits and ニチ
      {{"四|名詞-数詞|ヨン|和", "月|名詞-普通名詞-助数詞可能|ガツ|漢", "二|名詞-数詞|フツ|和", "日|接尾辞-名詞的-助数詞|カ|和"},
       "４ガツ　２カ"},
      {{"５|名詞-数詞|ゴ|漢", "月|名詞-普通名詞-助数詞可能|ガツ|漢", "１日|名詞-普通名詞-副詞可能|ツイタチ|和"}, "５ガツ　１ニチ"},
      {{"四|名詞-数詞|ヨン|和", "月|名詞-普通名詞-助数詞可能|ガツ|漢", "一日|名詞-普通名詞-副詞可能|ツイタチ|和"}, "４ガツ　１ニチ"},
      {{"１日|名詞-普通名詞-副詞可能|ツイタチ|和", "に|助詞-格助詞|ニ"}, "１ニチニ"},
      // a count of days is no date: the native words in kana, 14 and 24 in digits
      {{"３|名詞-数詞|サン|漢", "日|名詞-普通名詞-助数詞可能|ニチ|漢", "後|接尾辞-名詞的-副詞可能|ゴ|漢"}, "ミッカゴ"},
      {{"２|名詞-数詞|ニ|漢", "０|名詞-数詞|ゼロ|外", "日|接尾辞-名詞的-助数詞|カ|和", "ぶり|接尾辞-名詞的|ブリ|和"}, "ハツカブリ"},
      {{"約|接頭辞|ヤク|漢", "５|名詞-数詞|ゴ|漢", "日|接尾辞-名詞的-助数詞|カ|和"}, "ヤク　イツカ"},
      {{"１|名詞-数詞|イチ|漢", "４|名詞-数詞|ヨン|漢", "日|接尾辞-名詞的-助数詞|カ|和", "目|接尾辞-名詞的|メ|和"}, "１４カメ"},
      // a kanji numeral on its own keeps the word's reading, the reading printed in ruby replaces it
      {{"二|名詞-数詞|フツ|和", "日|接尾辞-名詞的-助数詞|カ|和", "に|助詞-格助詞|ニ"}, "フツカニ"},
      {{"２|名詞-数詞|ニ|漢", "０|名詞-数詞|ゼロ|外", "日|接尾辞-名詞的-助数詞|カ|和", "《|補助記号-括弧開", "はつか|名詞-普通名詞|ハツカ|和",
        "》|補助記号-括弧閉"},
       "ハツカ"},
      // ひとつ … ここのつ in kana, printed in digits too
      {{"１|名詞-数詞|イチ|漢", "つ|接尾辞-名詞的-助数詞|ツ|和", "の|助詞-格助詞|ノ"}, "ヒトツノ"},
      {{"９|名詞-数詞|キュウ|漢", "つ|接尾辞-名詞的-助数詞|ツ|和"}, "ココノツ"},
      // 日間 is one word in the dictionary, read カカン whatever the number
      {{"２|名詞-数詞|ニ|漢", "日間|名詞-普通名詞-助数詞可能|カカン|混"}, "フツカカン"},
      {{"１|名詞-数詞|イチ|漢", "４|名詞-数詞|ヨン|和", "日間|名詞-普通名詞-助数詞可能|カカン|混"}, "１４カカン"},
      {{"１|名詞-数詞|イチ|漢", "日間|名詞-普通名詞-助数詞可能|カカン|混"}, "１ニチカン"},
  };
  expectUnits(cases);
}

TEST(ContextRules, DigitsJoinedByHyphensAndLettersWithDigitsAreOneWord) {
  const Case cases[] = {
      {{"０|名詞-数詞|ゼロ|外", "３|名詞-数詞|サン|漢", "－|名詞-普通名詞", "１|名詞-数詞|イチ|漢", "２|名詞-数詞|ニ|漢",
        "３|名詞-数詞|サン|漢", "４|名詞-数詞|ヨン|和", "－|名詞-普通名詞", "５|名詞-数詞|ゴ|漢", "６|名詞-数詞|ロク|漢",
        "７|名詞-数詞|ナナ|和", "８|名詞-数詞|ハチ|漢", "です|助動詞|デス"},
       "０３－１２３４－５６７８デス"},
      // five digits in a group stay as printed: a number, no amount grouped by 万
      {{"１|名詞-数詞|イチ|漢", "２３４５|名詞-数詞|ニ|漢", "－|名詞-普通名詞", "６|名詞-数詞|ロク|漢"}, "１２３４５－６"},
      {{"４|名詞-数詞|ヨン|和", "－|名詞-普通名詞", "５|名詞-数詞|ゴ|漢", "で|助詞-格助詞|デ"}, "４－５デ"},
      {{"Ａ|記号-文字|エー|記号", "４|名詞-数詞|ヨン|和", "サイズ|名詞-普通名詞-一般|サイズ|外", "の|助詞-格助詞|ノ"},
       "Ａ４サイズノ"},
      {{"三|名詞-数詞|サン|漢", "丁目|名詞-普通名詞-助数詞可能|チョーメ|漢", "一番|副詞|イチバン|漢"}, "３チョーメ　１バン"},
      {{"一番|副詞|イチバン|漢", "好き|形状詞-一般|スキ|和"}, "イチバン　スキ"},
  };
  expectUnits(cases);
}

TEST(ContextRules, AnAddressIsOneWordWhoseSignsStay) {
  const Case cases[] = {
      {{"ｉｎｆｏ|名詞-普通名詞", "＠|補助記号-一般", "ｅｘａｍｐｌｅ|名詞-普通名詞", "．|補助記号-句点", "ｊｐ|名詞-普通名詞",
        "に|助詞-格助詞|ニ"},
       "“ｉｎｆｏ＠ｅｘａｍｐｌｅ．ｊｐ”　ニ"},
      {{"ｈｔｔｐ|名詞-普通名詞", "：|補助記号-一般", "／|補助記号-一般", "／|補助記号-一般", "ａ|記号-文字", "．|補助記号-句点",
        "ｊｐ|名詞-普通名詞", "．|補助記号-句点"},
       "“ｈｔｔｐ：／／ａ．ｊｐ”．"},
      // letters and a full stop are no address: the sentence ends there
      {{"ＯＫ|名詞-普通名詞", "．|補助記号-句点", "ｊｐ|名詞-普通名詞"}, "ＯＫ．　ｊｐ"},
  };
  expectUnits(cases);
}

TEST(ContextRules, SignsNoTableWritesAreRead) {
  const Case cases[] = {
      {{"５|名詞-数詞|ゴ|漢", "０|名詞-数詞|ゼロ|外", "％|補助記号-一般", "引き|名詞-普通名詞-一般|ビキ|和||濁音形"},
       "５０パーセントビキ"},
      {{"２|名詞-数詞|ニ|漢", "５|名詞-数詞|ゴ|漢", "℃|名詞-普通名詞-助数詞可能|ド|漢", "だ|助動詞|ダ"}, "２５ドダ"},
      {{"Ａ|記号-文字|エー|記号", "＆|補助記号-一般", "Ｂ|記号-文字|ビー|記号"}, "ＡアンドＢ"},
      {{"１|名詞-数詞|イチ|漢", "＋|補助記号-一般", "２|名詞-数詞|ニ|漢", "＝|補助記号-一般", "３|名詞-数詞|サン|漢"},
       "１　プラス　２　イコール　３"},
      {{"－|名詞-普通名詞", "５|名詞-数詞|ゴ|漢", "℃|名詞-普通名詞-助数詞可能|ド|漢"}, "マイナス５ド"},
      // between digits ～ and ／ are the tables' own signs
      {{"３|名詞-数詞|サン|漢", "～|補助記号-一般", "５|名詞-数詞|ゴ|漢"}, "３～５"},
      {{"１|名詞-数詞|イチ|漢", "／|補助記号-一般", "２|名詞-数詞|ニ|漢"}, "１／２"},
  };
  expectUnits(cases);
}

TEST(ContextRules, APrintedReadingReplacesTheReadingOnce) {
  const Case cases[] = {
      {{"小鳥|名詞-固有名詞-人名-姓|コトリ|固", "遊|名詞-固有名詞-人名-姓|ユー|固", "《|補助記号-括弧開", "たかなし|名詞-普通名詞|タカナシ|和",
        "》|補助記号-括弧閉", "さん|接尾辞-名詞的|サン|和"},
       "タカナシ　サン"},
      {{"｜|補助記号-一般", "一日|名詞-普通名詞|イチニチ|漢", "《|補助記号-括弧開", "ついたち|名詞-普通名詞|ツイタチ|和",
        "》|補助記号-括弧閉"},
       "ツイタチ"},
      // an explanation in kanji attaches to the word it explains
      {{"３|名詞-数詞|サン|漢", "１|名詞-数詞|イチ|漢", "日|接尾辞-名詞的-助数詞|ニチ|漢", "（|補助記号-括弧開",
        "金|名詞-普通名詞|キン|漢", "）|補助記号-括弧閉", "に|助詞-格助詞|ニ"},
       "３１ニチ（キン）ニ"},
  };
  expectUnits(cases);
}

TEST(ContextRules, PlaceLevelsCompoundsAndKinshipWords) {
  const Case cases[] = {
      {{"大阪|名詞-固有名詞-地名|オオサカ|固", "市|名詞-普通名詞|シ|漢", "北|名詞-固有名詞-地名|キタ|固", "区|名詞-普通名詞|ク|漢"},
       "オオサカシ　キタク"},
      {{"横浜|名詞-固有名詞-地名|ヨコハマ|固", "市|名詞-普通名詞|シ|漢", "中|名詞-固有名詞-地名|ナカ|固", "区|名詞-普通名詞|ク|漢"},
       "ヨコハマシ　ナカク"},
      {{"中|接頭辞|チュー|漢", "小|接頭辞|ショー|漢", "企業|名詞-普通名詞|キギョー|漢"}, "チューショー　キギョー"},
      {{"消し|動詞-一般|ケシ|和|連用形-一般", "ゴム|名詞-普通名詞|ゴム|外", "を|助詞-格助詞|ヲ"}, "ケシゴムヲ"},
      // after a particle the stem is a clause of its own
      {{"雨|名詞-普通名詞|アメ|和", "が|助詞-格助詞|ガ", "降り|動詞-一般|フリ|和|連用形-一般", "風|名詞-普通名詞|カゼ|和"},
       "アメガ　フリ　カゼ"},
      {{"国際|名詞-普通名詞|コクサイ|漢", "通り|名詞-普通名詞-助数詞可能|トオリ|和"}, "コクサイドオリ"},
      // the ・ between katakana name parts is the blank between words; between kanji it stays
      {{"マイケル|名詞-固有名詞-人名|マイケル|固", "・|補助記号-一般", "ジャクソン|名詞-固有名詞-人名|ジャクソン|固"},
       "マイケル　ジャクソン"},
      // (two units; the tables give ・ its blank, the writer adds none)
      {{"土日|名詞-普通名詞|ドニチ|漢", "・|補助記号-一般", "祝日|名詞-普通名詞|シュクジツ|漢"}, "ドニチ・　シュクジツ"},
      {{"姉|名詞-普通名詞|ネエ|和", "が|助詞-格助詞|ガ"}, "アネガ"},
      {{"姉|名詞-普通名詞|ネエ|和", "さん|接尾辞-名詞的|サン|和"}, "ネエサン"},
  };
  expectUnits(cases);
}

TEST(ContextRules, APrintedReadingTheDictionaryAlsoGivesKeepsItsLongVowels) {
  TokenTable table = tokens({"東京|名詞-固有名詞-地名|トウキョウ|固", "（|補助記号-括弧開", "とうきょう|名詞-普通名詞|トウキョウ|和",
                             "）|補助記号-括弧閉", "へ|助詞-格助詞|ヘ"});
  table[0].pron = "トーキョー";
  table[4].pron = "エ";
  EXPECT_EQ("トーキョーエ", joinUnits(applyRules(table, WordList())));
  ASSERT_EQ(2u, table.size());
  EXPECT_EQ("", table[0].reason);  // the same reading: nothing to proofread
}

TEST(ContextRules, QuantitiesTheDictionaryReadsAsAdverbs) {
  const Case cases[] = {
      {{"コーヒー|名詞-普通名詞|コーヒー|外", "一杯|副詞|イッパイ|漢", "飲む|動詞-一般|ノム|和"}, "コーヒー　１パイ　ノム"},
      {{"お腹|名詞-普通名詞|オナカ|和", "が|助詞-格助詞|ガ", "一杯|副詞|イッパイ|漢", "だ|助動詞|ダ"}, "オナカガ　イッパイダ"},
      {{"お腹|名詞-普通名詞|オナカ|和", "一杯|副詞|イッパイ|漢", "だ|助動詞|ダ"}, "オナカ　イッパイダ"},
      {{"十分|形状詞-一般|ジューブン|漢", "後|接尾辞-名詞的|ゴ|漢"}, "１０プンゴ"},
      {{"それ|代名詞|ソレ|和", "で|助詞-格助詞|デ", "十分|形状詞-一般|ジューブン|漢", "だ|助動詞|ダ"}, "ソレデ　ジューブンダ"},
  };
  expectUnits(cases);
}

// Words of a number and a counter that the dictionary reads against their context: the
// rule reads them (and says so), or leaves the reading and doubts it.
TEST(ContextRules, NumberWordsReadAgainstTheirContextAreMendedOrDoubted) {
  const struct {
    std::vector<std::string> rows;
    const char* units;
    const char* doubted;  // the surface whose reason is set, with the reason
    const char* reason;
  } cases[] = {
      // 12人 cut as １ + ２人 フタリ: the digit belongs to the number
      {{"１|名詞-数詞|イチ|漢", "２人|名詞-普通名詞-副詞可能|フタリ|和", "で|助詞-格助詞|デ"}, "１２ニンデ", "人", "rule"},
      {{"３|名詞-数詞|サン|漢", "１人|名詞-普通名詞-副詞可能|ヒトリ|和"}, "３１ニン", "人", "rule"},
      {{"１|名詞-数詞|イチ|漢", "２日|名詞-普通名詞-副詞可能|フツカ|和", "に|助詞-格助詞|ニ"}, "１２ニチニ", "日", "rule"},
      // alone the native word stays, in kana
      {{"２人|名詞-普通名詞-副詞可能|フタリ|和", "で|助詞-格助詞|デ"}, "フタリデ", "", ""},
      {{"一人|名詞-普通名詞-副詞可能|ヒトリ|和", "で|助詞-格助詞|デ"}, "ヒトリデ", "", ""},
      // a month and a day taken for the surname ワタヌキ: a date, unless a title follows
      {{"四月一日|名詞-固有名詞-人名-姓|ワタヌキ|固", "付|接尾辞-名詞的|ヅケ|漢", "で|助詞-格助詞|デ"}, "４ガツ　１ニチヅケデ", "四月一日",
       "rule"},
      {{"十二月二十日|名詞-固有名詞-人名-姓|シハス|固", "に|助詞-格助詞|ニ"}, "１２ガツ　２０カニ", "十二月二十日", "rule"},
      {{"四月一日|名詞-固有名詞-人名-姓|ワタヌキ|固", "さん|接尾辞-名詞的|サン|和"}, "ワタヌキ　サン", "四月一日", "ambiguous"},
      // a kanji 一日 without a month: the reading stays, doubted
      {{"一|名詞-数詞|イチ|漢", "日|名詞-普通名詞-助数詞可能|ニチ|漢", "に|助詞-格助詞|ニ"}, "１ニチニ", "日", "ambiguous"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    TokenTable table = tokens(c.rows);
    EXPECT_EQ(c.units, joinUnits(applyRules(table, WordList())));
    std::string doubted, reason;
    for (const Token& t : table) {
      if (t.reason.empty()) continue;
      doubted += t.surface;
      reason += t.reason;
    }
    EXPECT_EQ(c.doubted, doubted);
    EXPECT_EQ(c.reason, reason);
  }
}
