// tests/e2e/data_words_test.cpp - words typed in kana, digits, letters and signs give the
// cells of standard Japanese braille through the shipped tables.
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>

#include "e2e/data_word_cases.h"
#include "frame/bounded.h"
#include "frame/run_state.h"
#include "support/files.h"
#include "support/sjis.h"
#include "tables/cell_table.h"
#include "tables/table_reader.h"
#include "tables/translate_line.h"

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
  TranslatedLine translated;
  translateLine(sjis(utf8Text).c_str(), translated);
  const std::string notation = translated.text;
  std::string cells;
  std::size_t start = 0;
  while (start < notation.size()) {
    const std::size_t end = notation.find_first_of("./*", start);
    const std::string group = notation.substr(start, end - start);
    std::string cell;
    if (end != std::string::npos && notation[end] == '/' && group.empty()) cell = "/";
    if (!group.empty()) {
      const int bits = dotBitsOf(group.data(), group.data() + group.size());
      cell = dotsOfCode(static_cast<char>(lookupCell(currentCellTable(), bits).code));
    }
    if (!cell.empty()) cells += (cells.empty() ? "" : " ") + cell;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return cells;
}

void expectCells(std::span<const Word> words) {
  loadShippedTables();
  for (const Word& word : words) {
    SCOPED_TRACE(word.text);
    EXPECT_EQ(word.cells, cellsOf(word.text));
  }
}

}  // namespace

TEST(DataWords, KanaInBrailleSpelling) {
  expectCells(cases::KanaInBrailleSpelling);
}

TEST(DataWords, SpecialSoundsOfLoanWords) {
  expectCells(cases::SpecialSoundsOfLoanWords);
}

TEST(DataWords, SmallKanaWithoutAFormOfTheirOwn) {
  expectCells(cases::SmallKanaWithoutAFormOfTheirOwn);
}

TEST(DataWords, NumbersTakeOneNumberSignPerRun) {
  expectCells(cases::NumbersTakeOneNumberSignPerRun);
}

TEST(DataWords, HyphenCellBetweenANumberAndTheARaRowsOnly) {
  expectCells(cases::HyphenCellBetweenANumberAndTheARaRowsOnly);
}

TEST(DataWords, LettersTakeOneLetterSignPerRun) {
  expectCells(cases::LettersTakeOneLetterSignPerRun);
}

TEST(DataWords, PunctuationAndItsBlanks) {
  expectCells(cases::PunctuationAndItsBlanks);
}

TEST(DataWords, DottedLineTakesABlankBeforeItWhereNoneStandsThere) {
  expectCells(cases::DottedLineTakesABlankBeforeItWhereNoneStandsThere);
}

TEST(DataWords, DashAndArrowsStandBetweenBlanks) {
  expectCells(cases::DashAndArrowsStandBetweenBlanks);
}

TEST(DataWords, StarsTakeABlankAfterThem) {
  expectCells(cases::StarsTakeABlankAfterThem);
}

TEST(DataWords, QuestionAndExclamationMarksTakeTwoBlanksAtTheEndOfASentence) {
  expectCells(cases::QuestionAndExclamationMarksTakeTwoBlanksAtTheEndOfASentence);
}

TEST(DataWords, NumbersSideBySideEachTakeTheirNumberSign) {
  expectCells(cases::NumbersSideBySideEachTakeTheirNumberSign);
}

TEST(DataWords, LowerCaseAfterARunOfCapitalsTakesTheLetterSignAgain) {
  expectCells(cases::LowerCaseAfterARunOfCapitalsTakesTheLetterSignAgain);
}

TEST(DataWords, BracketsAndQuotationMarks) {
  expectCells(cases::BracketsAndQuotationMarks);
}

TEST(DataWords, PrintSignsAndHiddenLetters) {
  expectCells(cases::PrintSignsAndHiddenLetters);
}

TEST(DataWords, IterationMarksRepeatTheKanaBeforeThem) {
  expectCells(cases::IterationMarksRepeatTheKanaBeforeThem);
  // Every kana: ゝ ヽ repeat it, ゞ ヾ repeat its voiced form where it has one.
  const std::string hiragana = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわゐゑをん";
  const std::string katakana = "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヰヱヲン";
  const std::string voiced = "ガギグゲゴザジズゼゾダヂヅデドバビブベボ";
  for (const std::string* kana : {&hiragana, &katakana}) {
    for (std::size_t i = 0; i < kana->size(); i += 3) {
      const std::string one = kana->substr(i, 3);
      const std::string same = katakana.substr(i, 3);
      SCOPED_TRACE(one);
      EXPECT_EQ(cellsOf(one + one), cellsOf(one + (kana == &hiragana ? "ゝ" : "ヽ")));
      const std::size_t row = i / 3;
      std::string voice;
      if (row == 2) voice = "ヴ";
      if (row >= 5 && row < 20) voice = voiced.substr((row - 5) * 3, 3);
      if (row >= 25 && row < 30) voice = voiced.substr((row - 10) * 3, 3);
      if (!voice.empty()) {
        EXPECT_EQ(cellsOf(same + voice), cellsOf(one + (kana == &hiragana ? "ゞ" : "ヾ")));
      }
    }
  }
}
