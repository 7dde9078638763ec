// tests/tables/render_test.cpp - code characters back to display text, with the number and
// letter modes.
#include "tables/render.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/run_state.h"
#include "support/files.h"
#include "support/sjis.h"

namespace {

constexpr char Table[] =
    "000000 　\n"
    "100000Aア\n"
    "110000Bイ\n"
    "101000Kナ\n"
    "101110Nツ\n"
    "010000" "1ッ\n"
    "001111#＃\n"
    "001000'ワ\n"
    "000011;、\n"
    "000001,゜\n"
    "011001" "8《\n"
    "101101Xフ\n"
    "110000Bヰ\n"     // the same code again: the first line gives the text
    ";00000Qコメ\n"   // a comment never matches, whatever its byte 6
    "111110Q\n";      // seven bytes: the code with an empty text

std::string render(const std::string& codes) {
  state.render.text[0] = '\0';
  renderCells(codes.data(), codes.size());
  return state.render.text;
}

}  // namespace

TEST(RenderCell, NumberAndLetterModes) {
  FixtureTable table(state.cellTableFile, Table);
  const struct {
    std::string codes;
    std::string text;
  } cases[] = {
      {"#AB", "＃１２"},
      {"#A B", "＃１　イ"},
      {"#A1B", "＃１ッ２"},
      {";A,B", "、Ａ゜Ｂ"},
      {";A#B", "、Ａ＃２"},
      {"8X8", "《Ｘ《"},
      {"#KA", "＃ナア"},
      {"#J", "＃０"},
      {"#A\nB", "＃１２"},
      {";N A", "、Ｎ　ア"},
      {"AB", "アイ"},
      {"Q", ""},
      {"#AZB", "＃１イ"},  // a code no line carries adds nothing and still ends the mode
      // After two capital signs each later letter of the word shows the sign again.
      {";,,NAB", "、゜゜Ｎ゜Ａ゜Ｂ"},
      {";,,NA;B A", "、゜゜Ｎ゜Ａ、Ｂ　ア"},
      {";,NAB", "、゜ＮＡＢ"},
      {";,,NA,B", "、゜゜Ｎ゜Ａ゜Ｂ"},
      {"8,,AB8", "《゜゜Ａ゜Ｂ《"},
      {";,,A B", "、゜゜Ａ　イ"},
      {"8A B0 A", "《Ａ　Ｂ　ア"},  // a blank inside a foreign quotation keeps letter mode
      {";A B", "、Ａ　イ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codes);
    EXPECT_EQ(sjis(c.text), render(c.codes));
  }
}

TEST(RenderCell, AThousandsPointBeforeThreeDigitsKeepsNumberMode) {
  FixtureTable table(state.cellTableFile, Table);
  const struct {
    std::string codes;
    std::string text;
  } cases[] = {
      {"#A'AAA", "＃１ワ１１１"},
      {"#A'BAB'AAA", "＃１ワ２１２ワ１１１"},
      {"#A'AB", "＃１ワアイ"},     // two letters behind it: ワ and kana
      {"#A'AB K", "＃１ワアイ　ナ"},
      {"'AAA", "ワアアア"},  // no number mode to keep
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codes);
    EXPECT_EQ(sjis(c.text), render(c.codes));
    EXPECT_FALSE(state.render.numberMode == 1 && state.render.letterMode == 1);
  }
}

TEST(RenderCell, ModesOutliveTheLineAndOnlyMatchedCodesSwitchThemOn) {
  FixtureTable table(state.cellTableFile, Table);
  render("8X8");
  EXPECT_EQ(1, state.render.letterMode);
  render("#A");
  EXPECT_EQ(sjis("２"), render("B"));  // the next line starts in number mode
  render("\n");
  EXPECT_EQ(1, state.render.numberMode);  // a newline changes nothing
  state.render.numberMode = 0;
  FixtureTable bare(state.cellTableFile, "100000Aア\n");
  EXPECT_EQ(sjis("ア"), render("#A"));
  EXPECT_EQ(0, state.render.numberMode);
}

TEST(RenderCell, RenderLineIsCutAt1023Bytes) {
  FixtureTable table(state.cellTableFile, Table);
  const std::string out = render(std::string(600, 'A'));
  EXPECT_EQ(1023u, out.size());
  EXPECT_EQ(sjis("ア"), out.substr(0, 2));
}

TEST(FullWidthForms, DigitsForAToJCapitalsForAToZ) {
  const struct {
    char code;
    const char* digit;
    const char* letter;
  } cases[] = {
      {'A', "１", "Ａ"}, {'B', "２", "Ｂ"}, {'I', "９", "Ｉ"}, {'J', "０", "Ｊ"},
      {'K', "x", "Ｋ"},  {'Z', "x", "Ｚ"},  {'@', "x", "x"},   {'a', "x", "x"}, {'[', "x", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    char digit[3] = "x";
    char letter[3] = "x";
    fullWidthDigit(static_cast<std::uint8_t>(c.code), digit);
    fullWidthLetter(static_cast<std::uint8_t>(c.code), letter);
    EXPECT_EQ(sjis(c.digit), std::string(digit));
    EXPECT_EQ(sjis(c.letter), std::string(letter));
  }
}
