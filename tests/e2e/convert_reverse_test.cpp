// tests/e2e/convert_reverse_test.cpp - "/R" run as a user runs it, on the fixture tables.
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

const std::string Banner = sjis("TACTIKO Version 1.55  点字ページファイル (BASE) の入力・編集・変換\n");
const std::string Finished = sjis("終了しました.\n");

// Codes of ten kana, so that every data line of a test file can be told apart.
const std::string Codes = "ABCFI*<%$[";
const char* const Kana[] = {"ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ"};

// Data line n (1-based): two cells, and the text that line renders to.
std::string dataLine(int n) { return std::string(1, Codes[n % 10]) + Codes[n / 10 % 10]; }
std::string textLine(int n) { return sjis(std::string(Kana[n % 10]) + Kana[n / 10 % 10] + "↓\r\n"); }

std::string dataLines(int count) {
  std::string body;
  for (int n = 1; n <= count; ++n) body += dataLine(n) + "\r\n";
  return body;
}

std::string textLines(int from, int to) {
  std::string text;
  for (int n = from; n <= to; ++n) text += textLine(n);
  return text;
}

std::string messages(const std::string& layout, bool dropPageLines, int pages) {
  return Banner + sjis("入力ファイル: IN.BSE\n出力ファイル: OUT.TXT\n桁行数=" + layout + ".\n" +
                       (dropPageLines ? "ページ行を削除します.\n" : "") + std::to_string(pages) + "ページ.\n") +
         Finished;
}

RunResult reverse(const Sandbox& box, const std::string& option, const std::string& base) {
  box.write("IN.BSE", base);
  return box.run({option, "IN.BSE", "OUT.TXT"});
}

}  // namespace

TEST(BrailleToNotation, PageMarkersAndPageLinesOnFullAndPartPages) {
  const struct {
    int lines;
    const char* option;
    std::string text;
  } cases[] = {
      {44, "/R", "$P1\r\n" + textLines(1, 22) + "$P2\r\n" + textLines(23, 44)},
      // Line 0 holds text here, not a page line: "P" keeps it and drops only the markers.
      {44, "/RP", textLines(1, 44)},
      {23, "/R", "$P1\r\n" + textLines(1, 22) + "$P2\r\n" + textLines(23, 23)},
      {23, "/rp", textLines(1, 23)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " on " + std::to_string(c.lines) + " lines");
    Sandbox box;
    const RunResult run = reverse(box, c.option, baseHeader(9) + dataLines(c.lines));
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(messages("32ます,22行", c.option[2] != '\0', 2), run.out);
    EXPECT_EQ(c.text, box.read("OUT.TXT"));
  }
}

TEST(BrailleToNotation, ThePageLineSettingOfNotationKeepsEveryLine) {
  Sandbox box;
  box.write("CONFIG.DAT", crlf("-q=1\n"));
  const RunResult run = reverse(box, "/R", baseHeader(9) + dataLines(23));
  EXPECT_EQ(messages("32ます,22行", false, 2), run.out);
  EXPECT_EQ("$P1\r\n" + textLines(1, 22) + "$P2\r\n" + textLines(23, 23), box.read("OUT.TXT"));
}

TEST(BrailleToNotation, HeaderAloneGivesAnEmptyTextAndNoPage) {
  Sandbox box;
  const RunResult run = reverse(box, "/R", baseHeader(1, 40, 25));
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(messages("40ます,25行", false, 0), run.out);
  EXPECT_EQ("", box.read("OUT.TXT"));
}

TEST(BrailleToNotation, NoLinesPerPageMakesEveryLineAPage) {
  Sandbox box;
  RunResult run = reverse(box, "/R", baseHeader(1, 32, 0) + dataLines(3));
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(messages("32ます,0行", false, 3), run.out);
  EXPECT_EQ("$P1\r\n" + textLine(1) + "$P2\r\n" + textLine(2) + "$P3\r\n" + textLine(3), box.read("OUT.TXT"));

  run = reverse(box, "/RP", baseHeader(1, 32, 0) + std::string(5, ' ') + "\r\n" + dataLine(2) + "\r\n  \r\n");
  EXPECT_EQ(messages("32ます,0行", true, 3), run.out);
  EXPECT_EQ(textLine(2), box.read("OUT.TXT"));
}

TEST(BrailleToNotation, HeaderOneByteOffIsRefusedBeforeTheTextFileIsMade) {
  for (int length : {511, 513}) {
    SCOPED_TRACE(length);
    Sandbox box;
    const RunResult run = reverse(box, "/R", std::string(length - 8, ' ') + "00013222\r\nAB\r\n");
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(Banner + sjis("入力ファイル: IN.BSE\nBASEファイルのエラーです. (IN.BSE)\n"), run.out);
    EXPECT_FALSE(box.exists("OUT.TXT"));
  }
}

TEST(BrailleToNotation, ModesStartOffOnEveryLineAndTheTextIsSubstituted) {
  Sandbox box;
  // Number mode and letter mode at the ends of lines 1 and 3; a voiced カ, a blank cell and
  // an empty line.
  const RunResult run = reverse(box, "/R", baseHeader() + "#A\r\nB\r\n;A\r\nC\r\n\"* A\r\n\r\n");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(sjis(crlf("$P1\n＃１↓\nイ↓\n、Ａ↓\nウ↓\nガ　ア↓\n↓\n")), box.read("OUT.TXT"));
}

TEST(BrailleToNotation, TextWrittenByNotationComesBack) {
  Sandbox box;
  box.write("IN.TXT", sjis(crlf("アイ/カ\nが/1.12.*/\n")));
  ASSERT_EQ(0, box.run({"/N", "IN.TXT", "MID.BSE"}).status);
  const RunResult run = box.run({"/R", "MID.BSE", "OUT.TXT"});
  EXPECT_EQ(0, run.status);
  // "*" ends the third line with two blank cells and fills the page with lines of two more.
  std::string text = "$P1\nアイ↓\nカガ↓\nアイ　　↓\n";
  for (int line = 4; line <= 22; ++line) text += "　　↓\n";
  text += "$P2\n↓\n";
  EXPECT_EQ(sjis(crlf(text)), box.read("OUT.TXT"));
}

TEST(BrailleToNotation, FailedWriteEndsWithTheWriteErrorInsteadOfThePageCount) {
  Sandbox box;
  box.write("IN.BSE", baseHeader() + dataLines(3));
  const RunResult run = box.run({"/R", "IN.BSE", "/dev/full"});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(Banner + sjis("入力ファイル: IN.BSE\n出力ファイル: /dev/full\n桁行数=32ます,22行.\n"
                          "ファイルに書き込めませんでした. (/dev/full)\n"),
            run.out);
}

TEST(BrailleToNotation, MissingInputIsAnOpenError) {
  Sandbox box;
  const RunResult run = box.run({"/R", "NONE.BSE", "OUT.TXT"});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(Banner + sjis("入力ファイル: NONE.BSE\nファイルがオープンできませんでした. (NONE.BSE)\n"), run.out);
  EXPECT_FALSE(box.exists("OUT.TXT"));
}

TEST(BrailleToNotation, DropsOnlyLinesThatArePageLines) {
  // Line 0 of each page: a written page line, a numbered one, G's two blanks, and text.
  const std::string pageLines[] = {std::string(27, ' ') + "#", std::string(29, ' ') + "#AB", "  ", dataLine(7)};
  std::string base = baseHeader(4, 32, 3);
  for (const std::string& first : pageLines) base += first + "\r\n" + dataLine(1) + "\r\n" + dataLine(2) + "\r\n";
  Sandbox box;
  const RunResult run = reverse(box, "/RP", base);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(messages("32ます,3行", true, 4), run.out);
  const std::string page = textLine(1) + textLine(2);
  EXPECT_EQ(page + page + page + textLine(7) + page, box.read("OUT.TXT"));
  // Text that only looks like a page line in part stays: blanks with a sign not at the end.
  const RunResult kept = reverse(box, "/RP", baseHeader(1, 32, 3) + "  #A " + "\r\n" + dataLine(1) + "\r\n");
  EXPECT_EQ(0, kept.status);
  EXPECT_NE(std::string::npos, box.read("OUT.TXT").find(textLine(1)));
  EXPECT_EQ(2u, [&] {
    const std::string text = box.read("OUT.TXT");
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    return lines;
  }());
}
