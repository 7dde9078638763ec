// tests/platform/text_line_reader_test.cpp - text lines as Shift-JIS from either encoding.
#include "platform/text_line_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/sjis.h"

namespace {

struct Opened {
  TempDir dir;
  TextStream stream;
  TextLineReader reader{stream};
  Opened(const std::string& bytes, TextEncodingChoice choice) {
    writeFile(dir.file("in"), bytes);
    EXPECT_TRUE(stream.open(dir.file("in").c_str(), "r"));
    reader.start(choice);
  }
  // Every piece in brackets, as the reader gives them with the limit.
  std::string pieces(int limit) {
    std::string joined;
    char buf[2048];
    while (reader.readLine(buf, limit) > 0) joined += "[" + std::string(buf) + "]";
    return joined;
  }
};

}  // namespace

TEST(TextLineReader, Utf8LinesComeInTheSamePiecesAsTheirShiftJisText) {
  // 600 kana: 1800 bytes of UTF-8, 1200 of Shift-JIS, so the limit cuts the Shift-JIS.
  std::string kana;
  for (int i = 0; i < 600; ++i) kana += "あ";
  const std::string text = "てん\r\n" + kana + "\nじ";
  Opened shiftJis(sjis(text), TextEncodingChoice::Detect);
  Opened utf8("\xEF\xBB\xBF" + text, TextEncodingChoice::Detect);
  EXPECT_FALSE(shiftJis.reader.readsUtf8());
  EXPECT_TRUE(utf8.reader.readsUtf8());
  const std::string expected = shiftJis.pieces(1024);
  EXPECT_EQ("[" + sjis("てん\n") + "][" + sjis(kana).substr(0, 1023) + "][" + sjis(kana).substr(1023) + "\n][" +
                sjis("じ") + "]",
            expected);
  EXPECT_EQ(expected, utf8.pieces(1024));
}

TEST(TextLineReader, ALineLongerThanARawPieceKeepsCharactersCutBetweenPieces) {
  // 4095 is no multiple of 3, so the raw pieces cut kana apart.
  std::string kana;
  for (int i = 0; i < 3000; ++i) kana += "か";
  Opened utf8(kana + "\n", TextEncodingChoice::Detect);
  std::string joined;
  char buf[1024];
  while (utf8.reader.readLine(buf, sizeof buf) > 0) joined += buf;
  EXPECT_EQ(sjis(kana + "\n"), joined);
  EXPECT_FALSE(utf8.reader.takeLoss().any());
}

TEST(TextLineReader, ForcedChoiceWinsAndLossesAreCountedOncePerDistinctCharacter) {
  const std::string text = "caf\xC3\xA9 ß ß 😀\n\x82\xA0\n";  // two-byte only, then invalid bytes
  Opened detected(text, TextEncodingChoice::Detect);
  EXPECT_FALSE(detected.reader.readsUtf8());
  Opened forced(text, TextEncodingChoice::Utf8);
  ASSERT_TRUE(forced.reader.readsUtf8());
  EXPECT_EQ("[cafe   \n][\n]", forced.pieces(10));
  const TextLineLoss loss = forced.reader.takeLoss();
  EXPECT_EQ(3, loss.unconvertible);
  ASSERT_EQ(2u, loss.exampleCount);
  EXPECT_EQ(U'ß', loss.examples[0]);
  EXPECT_EQ(U'😀', loss.examples[1]);
  EXPECT_EQ(2, loss.invalid);  // 0x82 and 0xA0: two stray continuation bytes
  EXPECT_FALSE(forced.reader.takeLoss().any());
  Opened shiftJis("\xEF\xBB\xBF" "a\n", TextEncodingChoice::ShiftJis);
  EXPECT_EQ("[\xEF\xBB\xBF" "a\n]", shiftJis.pieces(1024));
}

TEST(TextLineReader, RewindStartsAgainBehindTheMark) {
  Opened utf8("\xEF\xBB\xBF" "あ\nい\n", TextEncodingChoice::Detect);
  char buf[16];
  utf8.reader.readLine(buf, sizeof buf);
  utf8.reader.rewind();
  EXPECT_EQ("[" + sjis("あ\n") + "][" + sjis("い\n") + "]", utf8.pieces(16));
}
