// tests/e2e/convert_utf8_test.cpp - "/N" and "/B" on UTF-8 texts: detected or forced,
// converted to Shift-JIS before anything else, and the Shift-JIS texts left as they were.
#include <gtest/gtest.h>

#include <string>

#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

const std::string ReadAsUtf8 = sjis("入力ファイルを UTF-8 のテキストとして読みます.\n");
const std::string Kana = "てんじ　の　ほん。/\r\nヴァイオリン　２０２４ねん。*\r\nＡＢＣ　です\r\n";

struct Converted {
  RunResult run;
  std::string base;
};

Converted convert(const std::string& option, const std::string& text, const std::vector<std::string>& env = {}) {
  Sandbox box(Sandbox::Data::Shipped);
  box.write("IN.TXT", text);
  Converted c{box.run({option, "IN.TXT", "OUT.BSE"}, "", env), ""};
  if (box.exists("OUT.BSE")) c.base = box.read("OUT.BSE");
  return c;
}

}  // namespace

TEST(ConvertUtf8, TheSameKanaTextInUtf8WithAndWithoutMarkGivesTheSameBaseFile) {
  const Converted shiftJis = convert("/N", sjis(Kana));
  ASSERT_EQ(0, shiftJis.run.status);
  EXPECT_EQ("", shiftJis.run.err);
  ASSERT_GT(shiftJis.base.size(), 514u + 30u);
  for (const std::string& text : {Kana, "\xEF\xBB\xBF" + Kana}) {
    for (const char* option : {"/N", "/B"}) {
      SCOPED_TRACE(option);
      const Converted utf8 = convert(option, text);
      EXPECT_EQ(0, utf8.run.status);
      EXPECT_EQ(ReadAsUtf8, utf8.run.err);
      EXPECT_EQ(convert(option, sjis(Kana)).base, utf8.base);
      EXPECT_EQ(convert(option, sjis(Kana)).run.out, utf8.run.out);
    }
  }
}

TEST(ConvertUtf8, HalfWidthKatakanaThatIsAlsoValidUtf8StaysShiftJis) {
  // ﾃｲﾄｷ is C3 B2 C4 B7: as UTF-8 it would be two accented letters.
  const std::string text = "\xC3\xB2\xC4\xB7/\r\n";
  const Converted detected = convert("/N", text);
  EXPECT_EQ("", detected.run.err);
  EXPECT_EQ(convert("/N", text, {"TACTIKO_TEXT=sjis"}).base, detected.base);
  const Converted forced = convert("/N", text, {"TACTIKO_TEXT=utf8"});
  EXPECT_EQ(ReadAsUtf8, forced.run.err);
  EXPECT_NE(forced.base, detected.base);
}

TEST(ConvertUtf8, InvalidBytesAfterAValidStartMeanShiftJisWithTheUsualReport) {
  // The kanji 漢 in Shift-JIS behind UTF-8 kana: the file is not UTF-8.
  const Converted run = convert("/N", "てん\r\n" + sjis("漢あ") + "\r\n");
  EXPECT_EQ(0, run.run.status);
  EXPECT_EQ(std::string::npos, run.run.err.find(ReadAsUtf8));
  EXPECT_NE(std::string::npos, run.run.err.find(sjis("表にない文字と点の組")));
}

TEST(ConvertUtf8, CharactersShiftJisLacksAreFoldedOrNamedOnStandardError) {
  const Converted folded = convert("/N", "ゔぁ café 😀 ß ß\r\n");
  EXPECT_EQ(convert("/N", sjis("ヴぁ cafe   \r\n")).base, folded.base);
  EXPECT_EQ(ReadAsUtf8 + sjis("Shift-JIS にない文字 3 個を落としました (最初は 1 行目): U+1F600 U+00DF\n"),
            folded.run.err);
}

TEST(ConvertUtf8, ForcedUtf8CountsInvalidSequencesAndWritesNoBytesOfThem) {
  // Shift-JIS あ (82 A0) read as UTF-8: two stray bytes, nothing of them in the file.
  const Converted forced = convert("/N", "1.\x82\xA0" "2.\r\n", {"TACTIKO_TEXT=utf8"});
  EXPECT_EQ(0, forced.run.status);
  EXPECT_EQ(ReadAsUtf8 + sjis("UTF-8 として正しくないバイト列 2 個を落としました.\n"), forced.run.err);
  EXPECT_EQ(convert("/N", "1.2.\r\n").base, forced.base);
}

TEST(ConvertUtf8, TheFirstLineTestCountsShiftJisBytes) {
  std::string kana;
  for (int i = 0; i < 256; ++i) kana += "あ";  // 768 bytes of UTF-8, 512 of Shift-JIS
  const Converted refused = convert("/N", kana + "\r\n");
  EXPECT_EQ(1, refused.run.status);
  EXPECT_NE(std::string::npos, refused.run.out.find(sjis("テキストファイルのエラーです.")));
  EXPECT_EQ(0, convert("/N", kana + "い\r\n").run.status);
}

TEST(ReverseUtf8, OptionUWritesTheSameTextInUtf8ThatConvertsBack) {
  Sandbox box(Sandbox::Data::Shipped);
  box.write("IN.TXT", sjis(Kana));
  ASSERT_EQ(0, box.run({"/N", "IN.TXT", "IN.BSE"}).status);
  // Without U the text is Shift-JIS, whatever TACTIKO_TEXT says.
  const RunResult plain = box.run({"/R", "IN.BSE", "OUT.TXT"}, "", {"TACTIKO_TEXT=utf8"});
  const std::string shiftJis = box.read("OUT.TXT");
  ASSERT_NE(std::string::npos, shiftJis.find(sjis("↓\r\n$P2\r\n")));
  const RunResult unicode = box.run({"/ru", "IN.BSE", "OUT.TXT"});
  ASSERT_EQ(0, unicode.status);
  EXPECT_EQ(plain.out, unicode.out);
  EXPECT_EQ(utf8(shiftJis), box.read("OUT.TXT"));
  // Back through "/N" it gives what the Shift-JIS text gives.
  ASSERT_EQ(0, box.run({"/N", "OUT.TXT", "BACK.BSE"}).status);
  box.write("OUT.TXT", shiftJis);
  ASSERT_EQ(0, box.run({"/N", "OUT.TXT", "BACKS.BSE"}).status);
  EXPECT_EQ(box.read("BACKS.BSE"), box.read("BACK.BSE"));
}

TEST(SaveTextUtf8, VWritesUtf8WhenTactikoTextSaysSo) {
  for (const char* setting : {"TACTIKO_TEXT=utf8", "TACTIKO_TEXT=sjis"}) {
    SCOPED_TRACE(setting);
    Sandbox box;
    box.write("BOOK.BSE", std::string(504, ' ') + "00013222\r\nAB\r\n");
    const RunResult run = box.run({"BOOK.BSE"}, "V\nALL.TXT\n", {setting});
    EXPECT_EQ(0, run.status);
    const std::string text = "$P1\r\nアイ↓\r\n";
    EXPECT_EQ(setting[13] == 'u' ? text : sjis(text), box.read("ALL.TXT"));
    EXPECT_NE(std::string::npos, run.out.find(sjis("1ページ, " + std::to_string(box.read("ALL.TXT").size()) + "バイト.")));
  }
}
