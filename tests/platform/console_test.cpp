// tests/platform/console_test.cpp - bounded console lines and the UTF-8 console.
#include "platform/console.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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

TEST(Console, EscapeSequencesAndControlsNeverReachALine) {
  const struct {
    const char* typed;
    const char* line;
  } cases[] = {
      {"1\x1b[D2\x1b[C.\n", "12.\n"},                // arrow keys (CSI)
      {"\x1b[200~14.\x1b[201~\n", "14.\n"},          // bracketed-paste markers
      {"\x1b[1;5H3\x1b[3~\n", "3\n"},                // Home with a modifier, Delete
      {"\x1bOP1\x1bOA\n", "1\n"},                    // F1 and an application-mode arrow (ESC O)
      {"a\x1b" "b\x1b(Bc\n", "ac\n"},                // ESC and one character, with an intermediate
      {"\x01x\x7f\ty\x08\x1b\n", "x\ty\n"},          // C0 but TAB, DEL, a lone ESC at the end
      {"\x1b[12\n", "\n"},                           // a sequence broken by the line end
      {"\x82\xa0\x1b[A\x82\xa2\n", "\x82\xa0\x82\xa2\n"},  // Shift-JIS around a sequence
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string out;
    consoleUseForTest(c.typed, &out);
    char buf[64];
    ASSERT_TRUE(consoleReadLine(buf, sizeof buf));
    EXPECT_STREQ(c.line, buf);
  }
}

TEST(Console, ALongLineIsCutBehindABlankOrADotAndNeverInsideACharacter) {
  const struct {
    std::string typed;
    std::vector<std::string> pieces;
    bool cutAfterFirst;
  } cases[] = {
      {"12.34.56\n", {"12.34.", "56\n"}, true},           // behind the last "." that fits
      {"ab cd\tef\n", {"ab cd\t", "ef\n"}, true},         // behind the TAB
      {sjis("あい　うえお\n"), {sjis("あい　"), sjis("うえお\n")}, true},  // a full-width blank
      {sjis("あいうえお\n"), {sjis("あいう"), sjis("えお\n")}, true},      // no blank: a whole character
      {"1234567\n", {"1234567"}, false},                  // exactly the room: the line end is taken too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string out;
    consoleUseForTest(c.typed + "next\n", &out);
    char buf[8];
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      ASSERT_TRUE(consoleReadLine(buf, sizeof buf));
      EXPECT_EQ(c.pieces[i], buf);
      if (i == 0) {
        EXPECT_EQ(c.cutAfterFirst, consoleLineGoesOn());
      }
    }
    EXPECT_FALSE(consoleLineGoesOn());
  }
}

TEST(Console, TheRestOfALineCanBeSkipped) {
  std::string out;
  consoleUseForTest("$" + std::string(3000, '1') + "\nnext\n", &out);
  char buf[1024];
  ASSERT_TRUE(consoleReadLine(buf, sizeof buf));
  EXPECT_EQ(1023u, std::strlen(buf));
  EXPECT_TRUE(consoleLineGoesOn());
  consoleSkipLineRest();
  ASSERT_TRUE(consoleReadLine(buf, sizeof buf));
  EXPECT_STREQ("next\n", buf);
}

TEST(Console, Utf8CharactersShiftJisLacksAreFoldedOrDroppedAndCounted) {
  std::string out;
  // ゔ and é fold; the emoji and ß are dropped; \xff is no UTF-8; full-width Ａ１ stay as they are.
  consoleUseForTest("ゔé😀ß\xffＡ１ß\n", &out);
  setConsoleEncoding(ConsoleEncoding::Utf8);
  char buf[64];
  ASSERT_TRUE(consoleReadLine(buf, sizeof buf));
  EXPECT_EQ(sjis("ヴeＡ１\n"), buf);
  const TextLineLoss loss = takeConsoleLoss();
  EXPECT_EQ(3, loss.unconvertible);
  EXPECT_EQ(1, loss.invalid);
  EXPECT_EQ(U"\U0001F600\u00DF", std::u32string(loss.examples, loss.exampleCount));
  EXPECT_FALSE(takeConsoleLoss().any());
}
