// tests/e2e/word_wrap_test.cpp - CONFIG.DAT "-w=": whole words on a line, through "/N" and the editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

constexpr std::size_t Cells = 32;

std::string repeat(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

// The body lines of a BASE file, without their line ends.
std::vector<std::string> bodyLines(const std::string& file) {
  std::vector<std::string> lines;
  for (std::size_t at = 514; at < file.size();) {
    const std::size_t end = file.find("\r\n", at);
    lines.push_back(file.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? file.size() : end + 2;
  }
  return lines;
}

// Kana sentences with the blanks braille puts between words and after 、 and 。, and one
// word longer than a line.
const char* const Sentences[] = {
    "きょーわ　あさから　あめが　ふって　いました。",
    "わたしわ　いっしょーけんめい　べんきょーを　しました。",
    "としょかんで　しんぶんを　よみ、　ともだちと　はなしました。",
    "ゆーがたに　なると　かぜが　つよく　なって　きました。",
    "ちょーちょーちょーちょーちょーちょーちょーちょーちょーちょーちょーちょー　です。",
    "あしたわ　はれるでしょー。",
};

std::string kanaText() {
  std::string text;
  for (int round = 0; round < 4; ++round) {
    for (const char* sentence : Sentences) text += sentence + std::string("\n");
  }
  return crlf(sjis(text));
}

std::string convertWith(const Sandbox& box, const std::string& config) {
  box.write("CONFIG.DAT", crlf(config));
  box.write("IN.TXT", kanaText());
  const RunResult run = box.run({"/N", "IN.TXT", "OUT.BSE"});
  EXPECT_EQ(0, run.status) << utf8(run.out);
  return box.read("OUT.BSE");
}

bool hasBlank(const std::string& line) { return line.find(' ') != std::string::npos; }

}  // namespace

TEST(WordWrap, LongKanaTextThroughNotationSplitsNoWord) {
  Sandbox box(Sandbox::Data::Shipped);
  const std::string asToday = convertWith(box, "");
  EXPECT_EQ(asToday, convertWith(box, "-w=0\n"));  // the setting off changes nothing
  const std::string wrapped = convertWith(box, "-w=1\n");

  // Without word wrap every line but the last is cut at 32 cells, words or not; glued
  // together the lines are the text's cells in order.
  const std::vector<std::string> cut = bodyLines(asToday);
  std::string cells;
  int wordsCut = 0;
  for (std::size_t i = 0; i < cut.size(); ++i) {
    if (i + 1 < cut.size()) {
      ASSERT_EQ(Cells, cut[i].size()) << i;
      if (cut[i].back() != ' ' && cut[i + 1][0] != ' ') ++wordsCut;
    }
    cells += cut[i];
  }
  ASSERT_GT(wordsCut, 3);  // the text does put words across line ends

  // With it, the same cells come in the same order; a line ends at a blank, before one
  // that was dropped, or inside a word longer than a line; no line begins with a blank.
  const std::vector<std::string> lines = bodyLines(wrapped);
  ASSERT_GT(lines.size(), cut.size());
  std::size_t at = 0;
  int dropped = 0, longWords = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string& line = lines[i];
    ASSERT_LE(line.size(), Cells);
    if (i > 0) {
      const std::size_t before = at;
      while (at < cells.size() && cells[at] == ' ') ++at;
      dropped += static_cast<int>(at - before);
      const std::string& previous = lines[i - 1];
      const bool wordTooLong = previous.size() == Cells && !hasBlank(previous);
      longWords += wordTooLong;
      EXPECT_TRUE(previous.back() == ' ' || at > before || wordTooLong) << previous << "|" << line;
      EXPECT_NE(' ', line[0]);
    }
    ASSERT_EQ(line, cells.substr(at, line.size()));
    at += line.size();
  }
  while (at < cells.size() && cells[at] == ' ') ++at;  // blanks at the very end may go too
  EXPECT_EQ(cells.size(), at);
  EXPECT_GT(dropped, 0);
  EXPECT_GT(longWords, 0);
}

TEST(WordWrap, TypingAcrossAWrapMovesTheWordAndShowsItAfterTheLineEnd) {
  Sandbox box;
  box.write("CONFIG.DAT", crlf("-k=8\n-g=4\n-w=1\n"));
  // A B blank, then a word of six cells, the last of which does not fit; then blanks up to
  // and past the end of the line, a full line, a blank that does not fit, another.
  const RunResult run = box.run({"NEW.BSE"}, "1.12.0.1.12.14.1.12.14.\n0.0.0." + repeat("12.", 7) + "0.0.0.1.\n;\n");
  EXPECT_EQ(0, run.status);
  EXPECT_NE(std::string::npos, run.out.find(sjis("1\nアイ　アイウアイ↓\nアイウアイウ\n"
                                                  "2\n　　↓\nイイイイイイイ　↓\nア\n")))
      << utf8(run.out);
  EXPECT_EQ(baseHeader(1, 8, 4) + "AB \r\nABCABC  \r\nBBBBBBB \r\nA\r\n", box.read("NEW.BSE"));
}

TEST(WordWrap, OffTypingCutsAtTheLineEndAsBefore) {
  Sandbox box;
  box.write("CONFIG.DAT", crlf("-k=8\n-g=4\n-w=0\n"));
  const RunResult run = box.run({"NEW.BSE"}, "1.12.0.1.12.14.1.12.14.\n;\n");
  EXPECT_NE(std::string::npos, run.out.find(sjis("1\nアイ　アイウアイ↓\nウ\n"))) << utf8(run.out);
  EXPECT_EQ(baseHeader(1, 8, 4) + "AB ABCAB\r\nC\r\n", box.read("NEW.BSE"));
}
