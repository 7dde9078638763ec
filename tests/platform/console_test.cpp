// tests/platform/console_test.cpp - bounded console lines and the UTF-8 console.
#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

#include "support/sjis.h"

TEST(Console, LinesLongerThanTheLimitComeInPiecesAndCrIsDropped) {
  std::string out;
  consoleUseForTest("abcdef\r\nx", &out);
  char buf[5];
  const char* expected[] = {"abcd", "ef\n", "x"};
  for (const char* piece : expected) {
    ASSERT_TRUE(consoleReadLine(buf, sizeof buf));
    EXPECT_STREQ(piece, buf);
  }
  EXPECT_FALSE(consoleReadLine(buf, sizeof buf));
}

TEST(Console, Utf8ConsoleConvertsBothWaysBeforeTheLimit) {
  std::string out;
  consoleUseForTest("てん\n", &out);
  setConsoleEncoding(ConsoleEncoding::Utf8);
  char buf[8];
  ASSERT_TRUE(consoleReadLine(buf, sizeof buf));  // 7 bytes of UTF-8, 5 of Shift-JIS
  EXPECT_EQ(sjis("てん\n"), buf);
  consolePrint(sjis("終了しました.\n").c_str());
  flushConsole();
  EXPECT_EQ("終了しました.\n", out);
}

TEST(Console, ShiftJisConsolePassesBytesThrough) {
  std::string out;
  consoleUseForTest("", &out);
  consoleFormat("%s=%d\n", sjis("頁").c_str(), 3);
  flushConsole();
  EXPECT_EQ(sjis("頁=3\n"), out);
}

TEST(Console, RawUtf8KeepsItsPlaceAmongConvertedText) {
  std::string out;
  consoleUseForTest("", &out);
  setConsoleEncoding(ConsoleEncoding::Utf8);
  consolePrint(sjis("点").c_str());
  consoleWriteUtf8("\u2801\u2803\n");
  consolePrint(sjis("字\n").c_str());
  flushConsole();
  EXPECT_EQ("点\u2801\u2803\n字\n", out);
}

TEST(Console, TypedBytesAreEchoedAndStartTheLine) {
  std::string out;
  consoleUseForTest("99\nnext\n", &out);
  setConsoleEncoding(ConsoleEncoding::Utf8);
  char buf[16];
  ASSERT_TRUE(consoleReadLineTyped("$", buf, sizeof buf));
  EXPECT_STREQ("$99\n", buf);
  ASSERT_TRUE(consoleReadLineTyped("て\nx", buf, sizeof buf));  // converted like typed text
  EXPECT_EQ(sjis("て\n"), buf);
  EXPECT_TRUE(consoleHasBufferedInput());
  ASSERT_TRUE(consoleReadLine(buf, sizeof buf));
  EXPECT_STREQ("xnext\n", buf);  // what was typed behind the line end starts the next
  EXPECT_EQ("$て\nx", out);
}
