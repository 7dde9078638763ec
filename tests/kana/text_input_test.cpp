// tests/kana/text_input_test.cpp - reading the print text: encodings, bad bytes, widening.
#include "kana/input_reader.h"

#include <gtest/gtest.h>

#include "kana/encoding.h"
#include "kana/widen.h"
#include "support/files.h"
#include "support/sjis.h"

namespace {

struct Read {
  bool utf8 = false;
  std::vector<std::string> lines;
  std::vector<std::string> bad;  // "line:column:byte"
};

Read readAll(const std::string& bytes, InputEncoding encoding = InputEncoding::Auto) {
  TempDir dir;
  writeFile(dir.file("in.txt"), bytes);
  InputReader reader;
  EXPECT_TRUE(reader.open(dir.file("in.txt").c_str(), encoding));
  Read r;
  r.utf8 = reader.isUtf8();
  std::string line;
  std::vector<BadByte> bad;
  while (reader.nextLine(line, bad)) {
    r.lines.push_back(line);
    for (const BadByte& b : bad) {
      r.bad.push_back(std::to_string(reader.lineNumber()) + ":" + std::to_string(b.column) + ":" + std::to_string(b.byte));
    }
  }
  return r;
}

}  // namespace

TEST(InputReader, TellsUtf8FromShiftJisAndSplitsEveryLineEnd) {
  const Read u = readAll("\xEF\xBB\xBF今日は\r\n雨\rです\n\nおわり");
  EXPECT_TRUE(u.utf8);
  EXPECT_EQ((std::vector<std::string>{"今日は", "雨", "です", "", "おわり"}), u.lines);
  const Read s = readAll(sjis("今日は\r\n雨です\r\n"));
  EXPECT_FALSE(s.utf8);
  EXPECT_EQ((std::vector<std::string>{"今日は", "雨です"}), s.lines);
  EXPECT_TRUE(readAll("").lines.empty());
}

TEST(InputReader, BadBytesAreSkippedAndToldByLineAndColumn) {
  // UTF-8 asked for: a stray 0xFF in the second line, after two characters.
  const Read u = readAll("あ\nいう\xFFえ\n", InputEncoding::Utf8);
  EXPECT_EQ((std::vector<std::string>{"あ", "いうえ"}), u.lines);
  EXPECT_EQ((std::vector<std::string>{"2:3:255"}), u.bad);
  // Shift-JIS: 0x85 0x40 is an unassigned code; the byte after a bad lead is read again.
  const Read s = readAll(sjis("か") + "\x85" + "A" + sjis("き") + "\n");
  EXPECT_FALSE(s.utf8);
  EXPECT_EQ((std::vector<std::string>{"かAき"}), s.lines);
  EXPECT_EQ((std::vector<std::string>{"1:2:133"}), s.bad);
}

TEST(InputReader, ALineLongerThanTheBufferArrivesWhole) {
  const std::string longLine(200000, 'x');
  const Read r = readAll(longLine + "\nend\n");
  ASSERT_EQ(2u, r.lines.size());
  EXPECT_EQ(longLine, r.lines[0]);
}

TEST(WidenText, AsciiBecomesFullWidthAndHalfWidthKanaJoinTheirMarks) {
  const struct { const char* in; const char* out; } cases[] = {
      {"1a;/*$", "１ａ；／＊＄"}, {"A B\tC", "Ａ　Ｂ　Ｃ"}, {"x\x01y", "ｘｙ"},
      {"ｶﾞｷﾞﾊﾟｳﾞｰ", "ガギパヴー"}, {"ｱﾞ", "ア゛"}, {"ﾃﾞｨｽｸ", "ディスク"}, {"漢字", "漢字"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(c.out, widenText(c.in));
  }
}

TEST(ToShiftJis, CharactersShiftJisLacksBecomeTheGetaMark) {
  EXPECT_EQ(sjis("カナ〓"), toShiftJis("カナ\xF0\x9F\x98\x80"));
}
