// tests/kana/notation_writer_test.cpp - separators and the layout of braille lines.
#include "kana/notation_writer.h"

#include <gtest/gtest.h>

#include "kana/kana_text.h"
#include "support/sjis.h"

namespace {

// One cell a character; 。 brings two blanks and 、 one, as the shipped tables do.
CellCount fakeCount(const std::string& unit) {
  CellCount c{static_cast<int>(countCharacters(unit)), 0};
  if (unit.size() >= 3 && unit.compare(unit.size() - 3, 3, "。") == 0) c = {c.cells + 2, 2};
  if (unit.size() >= 3 && unit.compare(unit.size() - 3, 3, "、") == 0) c = {c.cells + 1, 1};
  if (unit.size() >= 3 && unit.compare(unit.size() - 3, 3, "？") == 0) c = {c.cells + 2, 2};  // at a line's end
  if (unit.size() >= 6 && unit.compare(unit.size() - 6, 6, "？　") == 0) c = {c.cells, 2};     // ours is one of the two
  if (unit.size() >= 3 && unit.compare(unit.size() - 3, 3, "―") == 0) c = {c.cells + 1, 1};   // a blank after the dash
  if (unit.size() >= 6 && unit.compare(unit.size() - 6, 6, "―　") == 0) c = {c.cells, 1};     // which a typed one joins
  return c;
}

std::string fakeLineEnd(const std::string& unit) { return unit.substr(0, unit.size() - 3) + "256."; }

}  // namespace

TEST(SeparatorAfter, BlanksThatTheTablesDoNotBring) {
  const struct { const char* unit; const char* sep; } cases[] = {
      {"キョーワ", "　"}, {"イキマス。", ""}, {"ユーガタ、", ""}, {"イヌ・", ""},
      {"ホント？", "　"},          // the tables bring one: the end of a sentence takes two
      {"ｓｅｔ，", ""}, {"Ｎｏ．", ""},  // full-width ， ． bring their blanks as 、 。 do
      {"「ハイ。」", "　　"}, {"「ハイ」", "　"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    EXPECT_EQ(c.sep, separatorAfter(c.unit));
  }
}

TEST(NotationWriter, UnwrappedParagraphIsOneLine) {
  const NotationWriter writer(0, fakeCount, fakeLineEnd);
  EXPECT_EQ(sjis("キョーワ　アメ。ハレ\r\n"), writer.writeParagraph({"キョーワ", "アメ。", "ハレ"}));
  EXPECT_EQ("\r\n", writer.writeParagraph({}));
}

TEST(NotationWriter, UnitsThatDoNotFitGoToTheNextLine) {
  // Ten cells a line, two of them the indent.
  const NotationWriter writer(10, fakeCount, fakeLineEnd);
  EXPECT_EQ(sjis("　　アイウ　エオ/\r\nカキクケコサシスセ/\r\nタ/\r\n"),
            writer.writeParagraph({"アイウ", "エオ", "カキクケコサシスセ", "タ"}));
  // Exactly full: 2 + 3 + 1 + 4 = 10 cells.
  EXPECT_EQ(sjis("　　アイウ　エオカキ/\r\nク/\r\n"), writer.writeParagraph({"アイウ", "エオカキ", "ク"}));
  EXPECT_EQ("/\r\n", writer.writeParagraph({}));
}

TEST(NotationWriter, PunctuationAtALineEndLosesItsBlanks) {
  const NotationWriter writer(10, fakeCount, fakeLineEnd);
  // アメ。 and its two blanks fill the line to 2 + 3 + 2; ハレマ does not fit behind them.
  EXPECT_EQ(sjis("　　アメ256./\r\nハレマ256./\r\n"), writer.writeParagraph({"アメ。", "ハレマ。"}));
  // Room enough: the blanks of 。 separate the units, no blank of ours is added.
  EXPECT_EQ(sjis("　　ア。イ/\r\n"), writer.writeParagraph({"ア。", "イ"}));
  // After ？ the blank we write is one of the two: 2 + 2 + 2 + 4 = 10 cells fit.
  EXPECT_EQ(sjis("　　ア？　イウエオ/\r\n"), writer.writeParagraph({"ア？", "イウエオ"}));
}

TEST(NotationWriter, TheGapIsWhatTheTablesMakeOfTheUnitsEndAndTheSeparator) {
  const NotationWriter writer(10, fakeCount, fakeLineEnd);
  // The dash brings a blank that ours joins: 2 + 4 + 1 + 3 = 10 cells fit.
  EXPECT_EQ(sjis("　　アイウ―　エオカ/\r\n"), writer.writeParagraph({"アイウ―", "エオカ"}));
  // A ， after letters brings the one blank: none of ours behind it (2 + 4 + 4 = 10).
  const NotationWriter wide(10, [](const std::string& unit) {
    CellCount c{static_cast<int>(countCharacters(unit)), 0};
    if (unit.size() >= 3 && unit.compare(unit.size() - 3, 3, "，") == 0) c = {c.cells + 1, 1};
    return c;
  }, fakeLineEnd);
  EXPECT_EQ(sjis("　　ｓｅｔ，ａｂｃ/\r\nｄ/\r\n"), wide.writeParagraph({"ｓｅｔ，", "ａｂｃ", "ｄ"}));
}

TEST(NotationWriter, AUnitLongerThanItsLineIsCutToFillTheLines) {
  // Ten cells a line; the first unit has eight behind the indent, any other a whole line.
  const NotationWriter writer(10, fakeCount, fakeLineEnd);
  const struct { std::vector<std::string> units; const char* text; } cases[] = {
      {{"アイウエオカキクケコサシ", "ス"}, "　　アイウエオカキク/\r\nケコサシ　ス/\r\n"},
      {{"ア", "イロハニホヘトチリヌルヲ", "ワ"}, "　　ア/\r\nイロハニホヘトチリヌ/\r\nルヲ　ワ/\r\n"},
      // never cut before a small kana: it is one cell with the kana before it
      {{"アイウエオカキシャク"}, "　　アイウエオカキ/\r\nシャク/\r\n"},
      // the punctuation of the last piece keeps its line end form
      {{"アイウエオカキクケ。"}, "　　アイウエオカキク/\r\nケ256./\r\n"},
      // digits, letters and quotations are not cut: a new line would read them anew
      {{"アイウエオカキ１２３４"}, "　　アイウエオカ/\r\nキ１２３４/\r\n"},
      {{"“ａｂｃｄｅｆｇｈｉｊｋ”"}, "　　“ａｂｃｄｅｆｇｈｉｊｋ”/\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> fitted = writer.fitUnits(c.units);
    std::vector<std::size_t> starts;
    const std::string text = writer.writeParagraph(fitted, &starts);
    EXPECT_EQ(sjis(c.text), text);
    for (std::size_t l = 0; l < starts.size() && fitted.size() > 1; ++l) {  // each line as the record plans it fits too
      const std::size_t end = l + 1 < starts.size() ? starts[l + 1] : fitted.size();
      EXPECT_LE(fakeCount(writer.lineText(fitted, starts[l], end, nullptr)).cells, 10);
    }
  }
  // unwrapped, nothing is cut
  EXPECT_EQ(std::vector<std::string>{"アイウエオカキクケコサシ"}, NotationWriter(0, fakeCount, fakeLineEnd).fitUnits({"アイウエオカキクケコサシ"}));
}

TEST(NotationWriter, AParagraphWrittenPieceByPieceIsTheParagraphWrittenWhole) {
  // Units long and short, ？ and 。 at the ends, and one that runs over a text line.
  std::string longUnit;
  for (int i = 0; i < 400; ++i) longUnit += "ネ";
  const std::vector<std::string> all = {"アイウ", "エオカキ。", "ク？", "ケコサシスセソタチ", "ツテ、", "ト。」", "ナ", longUnit, "ニヌ"};
  for (const int cells : {10, 0}) {
    const NotationWriter writer(cells, fakeCount, fakeLineEnd);
    std::vector<std::size_t> wholeStarts;
    const std::vector<std::string> fitted = writer.fitUnits(all);
    const std::string whole = writer.writeParagraph(fitted, &wholeStarts);
    for (std::size_t cut = 0; cut <= all.size(); ++cut) {
      SCOPED_TRACE(std::to_string(cells) + " cells, cut before unit " + std::to_string(cut));
      const std::vector<std::string> head(all.begin(), all.begin() + static_cast<long>(cut));
      const std::vector<std::string> tail(all.begin() + static_cast<long>(cut), all.end());
      std::vector<std::string> pieceFitted = writer.fitUnits(head, true);
      for (std::string& unit : writer.fitUnits(tail, cut == 0)) pieceFitted.push_back(unit);
      EXPECT_EQ(fitted, pieceFitted);
      std::vector<std::size_t> starts;
      NotationWriter::Paragraph paragraph(writer, &starts);
      const std::size_t split = cut == 0 ? 0 : writer.fitUnits(head, true).size();
      paragraph.add(std::vector<std::string>(pieceFitted.begin(), pieceFitted.begin() + static_cast<long>(split)));
      std::string text = paragraph.take();
      paragraph.add(std::vector<std::string>(pieceFitted.begin() + static_cast<long>(split), pieceFitted.end()));
      text += paragraph.take();
      paragraph.finish();
      text += paragraph.take();
      EXPECT_EQ(whole, text);
      EXPECT_EQ(wholeStarts, starts);
    }
  }
}
