// tests/e2e/data_words_test.cpp - words typed in kana, digits, letters and signs give the
// cells of standard Japanese braille through the shipped tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "support/files.h"
#include "support/sjis.h"
#include "tables/cell_table.h"
#include "tables/normaliser.h"

namespace {

// The 64 code characters of ASCII braille in the order of the Unicode braille block:
// bit 0 is dot 1 ... bit 5 is dot 6. An oracle of its own, independent of TENJI.DAT.
constexpr char AsciiBraille[] = " A1B'K2L@CIF/MSP\"E3H9O6R^DJG>NTQ,*5<-U8V.%[$+X!&;:4\\0Z7(_?W]#Y)=";

std::string dotsOfCode(char code) {
  const char* at = std::strchr(AsciiBraille, code);
  if (code == '\0' || at == nullptr) return "?";
  const long bits = at - AsciiBraille;
  std::string dots;
  for (int dot = 1; dot <= 6; ++dot) {
    if (bits & (1 << (dot - 1))) dots += static_cast<char>('0' + dot);
  }
  return dots.empty() ? "0" : dots;
}

void loadShippedTables() {
  const std::string dir = DATA_DIR;
  FixtureTable::raw(state.cellTableFile, readFile(dir + "/TENJI.DAT"));
  FixtureTable::raw(state.zen2numFile, readFile(dir + "/ZEN2NUM.DAT"));
  FixtureTable::raw(state.han2numFile, readFile(dir + "/HAN2NUM.DAT"));
}

// Translates a typed line and looks up every dot group as the token loops do; the cells
// come back as their dot numbers, "/" for a line break, "?" for a group without a cell.
std::string cellsOf(const std::string& utf8Text) {
  copyBounded(state.workLine, sjis(utf8Text).c_str());
  translateLine();
  const std::string notation = state.workLine;
  std::string cells;
  std::size_t start = 0;
  while (start < notation.size()) {
    const std::size_t end = notation.find_first_of("./*", start);
    const std::string group = notation.substr(start, end - start);
    std::string cell;
    if (end != std::string::npos && notation[end] == '/' && group.empty()) cell = "/";
    if (!group.empty()) {
      copyBounded(state.workLine, group.c_str());
      cell = dotsOfCode(static_cast<char>(lookupCell()));
    }
    if (!cell.empty()) cells += (cells.empty() ? "" : " ") + cell;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return cells;
}

struct Word {
  std::string text;
  std::string cells;
};

void expectCells(std::initializer_list<Word> words) {
  loadShippedTables();
  for (const Word& word : words) {
    SCOPED_TRACE(word.text);
    EXPECT_EQ(word.cells, cellsOf(word.text));
  }
}

}  // namespace

TEST(DataWords, KanaInBrailleSpelling) {
  expectCells({
      {"さくら", "156 146 15"},
      {"がっこー", "5 16 2 246 25"},
      {"トーキョー", "2345 25 4 246 25"},
      {"しんぶん", "1256 356 5 1346 356"},
      {"ぎゅーにゅー", "45 146 25 4 134 25"},
      {"ぴょんぴょん", "46 2346 356 46 2346 356"},
      {"ぢゃ", "45 135"},
      {"ヰ ヱ ヲ", "23 235 35"},
      {"わたしわ　ねこです", "3 135 1256 3 0 1234 246 5 12345 1456"},
      {"おかーさん", "24 16 25 156 356"},
  });
}

TEST(DataWords, SpecialSoundsOfLoanWords) {
  expectCells({
      {"パーティー", "6 136 25 4 1235 25"},
      {"ファイル", "26 136 12 145"},
      {"ウィンドウ", "26 12 356 5 2345 14"},
      {"ヴァイオリン", "256 136 12 24 125 356"},
      {"デュエット", "456 1345 124 2 2345"},
      {"チェック", "4 12345 2 146"},
      {"シェフ", "4 12456 1346"},
      {"ジェット", "45 12456 2 2345"},
      {"ディスク", "45 1235 1456 146"},
      {"トゥ ドゥ", "26 1345 256 1345"},
      {"クォーツ", "26 246 25 1345"},
      {"フュージョン", "46 346 25 45 2456 356"},
      {"ヴュ ヴョ テュ", "456 346 456 345 46 1345"},
      {"ｳｨｰﾝ", "26 12 25 356"},
      {"ｳﾞｪﾙﾃﾞｨ", "256 12346 145 45 1235"},
      {"ｷﾞｮｰｻﾞ", "45 246 25 5 156"},
  });
}

TEST(DataWords, SmallKanaWithoutAFormOfTheirOwn) {
  expectCells({
      {"ぁ ゃ ゎ", "1 34 3"},
      {"ヵ ヶ", "16 1246"},
      {"ｧ ｮ", "1 345"},
  });
}

TEST(DataWords, NumbersTakeOneNumberSignPerRun) {
  expectCells({
      {"１２３", "3456 1 12 14"},
      {"２０２４ねん", "3456 12 245 12 145 1234 356"},
      {"３．１４", "3456 14 2 1 145"},
      {"１，０００", "3456 1 3 245 245 245"},
      {"１２　３４", "3456 1 12 0 3456 14 145"},
      {"３〜５", "3456 14 36 36 3456 15"},
      {"１０じ", "3456 1 245 5 1256"},
      {"３ねん", "3456 14 1234 356"},
      {"１．　", "3456 1 256 0 0 0"},
  });
}

TEST(DataWords, HyphenCellBetweenANumberAndTheARaRowsOnly) {
  expectCells({
      {"５えん", "3456 15 36 124 356"},
      {"４れつ", "3456 145 36 1245 1345"},
      {"１あ ２い ３う ４え ５お", "3456 1 36 1 3456 12 36 12 3456 14 36 14 3456 145 36 124 3456 15 36 24"},
      {"６ら ７り ８る ９れ ０ろ", "3456 124 36 15 3456 1245 36 125 3456 125 36 145 3456 24 36 1245 3456 245 36 245"},
      {"８０エン", "3456 125 245 36 124 356"},
      {"２ワ ３ﾘｬ ４か", "3456 12 3 3456 14 4 15 3456 145 16"},
  });
}

TEST(DataWords, LettersTakeOneLetterSignPerRun) {
  expectCells({
      {"ａ", "56 1"},
      {"ｃｍ", "56 14 134"},
      {"Ａ", "56 6 1"},
      {"Ｊａｐａｎ", "56 6 245 1 1234 1 1345"},
      {"ＮＨＫ", "56 6 6 1345 125 13"},
      {"ｉＰｈｏｎｅ", "56 24 6 1234 125 135 1345 15"},
      {"５ｋｇ", "3456 15 56 13 1245"},
      {"ｘ１", "56 1346 3456 1"},
      {"Ｔシャツ", "56 6 2345 36 4 156 1345"},
      {"ＡＤＬ　の", "56 6 6 1 145 123 0 234"},
      {"abc A z", "1 12 14 6 1 1356"},
      {"7 8 9 0", "1245 125 24 0"},
  });
}

TEST(DataWords, PunctuationAndItsBlanks) {
  expectCells({
      {"はい、いいえ", "136 12 56 0 12 12 124"},
      {"あめ。かぜ", "1 123456 256 0 0 16 5 12456"},
      {"「はい」", "36 136 12 36"},
      {"「はい。」", "36 136 12 256 36"},
      {"ほんと？」", "2346 356 2345 26 36"},
      {"『ほん』", "56 36 2346 356 36 23"},
      {"（かっこ）", "2356 16 2 246 2356"},
      {"いぬ・ねこ", "12 134 5 0 1234 246"},
      {"あっ！", "1 2 235 0"},
      {"そーか？", "2456 25 16 26 0"},
      {"あ……", "1 2 2 2 2 2 2"},
      {"※ ○ ×", "35 35 5 1356 5 123456"},
      {"1.12.14./", "1 12 14 /"},
      {"アイ↓ウ", "1 12 / 14"},
  });
}
