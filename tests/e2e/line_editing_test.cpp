// tests/e2e/line_editing_test.cpp - editing keys, the history and the prompts on a
// terminal; a pipe keeps the plain read.
#include <gtest/gtest.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/pty_session.h"
#include "support/sandbox.h"

namespace {

const std::string InputPrompt = "入力> ";
const std::string BrowsePrompt = "閲覧> ";

// A UTF-8 terminal whose history lives in the sandbox.
std::vector<std::string> terminalEnv(const Sandbox& box, const std::string& stateHome = "") {
  return {"TACTIKO_CONSOLE=utf8", "TERM=xterm", "LANG=C.UTF-8",
          "XDG_STATE_HOME=" + (stateHome.empty() ? box.dir() + "/state" : stateHome)};
}

// What the same lines typed through a pipe leave in a new file.
std::string pipedFile(const std::string& lines) {
  Sandbox box(Sandbox::Data::Shipped);
  box.run({"NEW.BSE"}, lines, {"TACTIKO_CONSOLE=utf8"});
  return box.read("NEW.BSE");
}

// A prompt is drawn while the terminal may still be in its line mode for a moment; a
// person never types that fast, a test waits for it.
void waitForPrompt(PtySession& pty, const std::string& prompt) {
  ASSERT_TRUE(pty.waitFor(prompt)) << pty.output();
  pty.settle(100);
}

// Types each key group after the prompt it waits for; the program ends on Ctrl-D.
void session(PtySession& pty, const std::vector<std::string>& keys) {
  waitForPrompt(pty, InputPrompt);
  for (const std::string& key : keys) {
    pty.type(key);
    if (key.back() == '\r') waitForPrompt(pty, InputPrompt);
  }
  pty.type("\x04");
  EXPECT_EQ(0, pty.finish()) << pty.output();
}

}  // namespace

TEST(LineEditing, ALineRecalledAndEditedArrivesAsTypedAndTheHistoryOutlivesTheRun) {
  Sandbox box(Sandbox::Data::Shipped);
  {
    PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Silent, terminalEnv(box));
    // ↑ brings "1.12." back; ← goes behind the "."; Backspace takes the 2.
    session(pty, {"1.12.\r", "\x1b[A", "\x1b[D\x7f" "4.\r"});
  }
  EXPECT_EQ(pipedFile("1.12.\n1.14..\n"), box.read("NEW.BSE"));
  EXPECT_EQ("_HiStOrY_V2_\n1.12.\n1.14..\n", box.read("state/tactiko/history"));

  // The next run finds the last line under ↑.
  {
    PtySession pty(box, {"NEXT.BSE"}, QueryAnswer::Silent, terminalEnv(box));
    session(pty, {"\x1b[A\r"});
  }
  EXPECT_EQ(pipedFile("1.14..\n"), box.read("NEXT.BSE"));
}

TEST(LineEditing, CursorKillAndSearchKeys) {
  Sandbox box(Sandbox::Data::Shipped);
  PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Silent, terminalEnv(box));
  session(pty, {
                   "3.\x01" "1.\x05" "4.\r",            // Ctrl-A to the start, Ctrl-E to the end
                   "2.\x1b[H" "5.\x1b[F" "6.\r",        // Home and End
                   "9.9.\x1b[D\x1b[D\x1b[3~\x1b[3~\r",  // Delete takes the second 9.
                   "junk\x15" "2.\r",                   // Ctrl-U takes the whole line
                   "1.3.\x01\x0b" "3.\r",               // Ctrl-K takes the rest
                   "\x12" "1.3.4\r",                    // Ctrl-R finds the first line again
               });
  EXPECT_EQ(pipedFile("1.3.4.\n5.2.6.\n9.\n2.\n3.\n1.3.4.\n"), box.read("NEW.BSE"));
}

TEST(LineEditing, PromptsShowTheModeOnATerminalOnly) {
  Sandbox box(Sandbox::Data::Shipped);
  {
    PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Silent, terminalEnv(box));
    waitForPrompt(pty, InputPrompt);
    pty.type("+\r");
    waitForPrompt(pty, BrowsePrompt);
    pty.type("\x04");
    EXPECT_EQ(0, pty.finish());
  }
  // On a pipe: no prompt, no history.
  const RunResult piped = box.run({"PIPED.BSE"}, "1.\n+\n", {"TACTIKO_CONSOLE=utf8", "XDG_STATE_HOME=" + box.dir() + "/piped"});
  EXPECT_EQ(std::string::npos, piped.out.find("> ")) << piped.out;
  EXPECT_FALSE(box.exists("piped/tactiko/history"));
}

TEST(LineEditing, AHistoryThatCannotBeReadOrWrittenIsSkippedWithOneLine) {
  // The state directory is a file; the history is a directory.
  for (const std::string& blocked : {std::string("NOT_A_DIR"), std::string("state/tactiko/history/")}) {
    SCOPED_TRACE(blocked);
    Sandbox box(Sandbox::Data::Shipped);
    std::string stateHome = box.dir() + "/NOT_A_DIR";
    if (blocked == "NOT_A_DIR") {
      box.write("NOT_A_DIR", "");
    } else {
      stateHome = box.dir() + "/state";
      ASSERT_EQ(0, std::system(("mkdir -p " + box.path(blocked)).c_str()));
    }
    {
      PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Silent, terminalEnv(box, stateHome));
      session(pty, {"1.\r"});
    }
    EXPECT_EQ(pipedFile("1.\n"), box.read("NEW.BSE"));
    const std::string err = box.read(".stderr");
    EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
    EXPECT_NE(std::string::npos, err.find("履歴")) << err;
  }
}

TEST(LineEditing, ASignalWhileALineIsEditedLeavesTheTerminalAsItWasFound) {
  Sandbox box(Sandbox::Data::Shipped);
  PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Silent, terminalEnv(box));
  waitForPrompt(pty, InputPrompt);
  pty.type("1.");
  pty.settle(100);
  pty.sendSignal(SIGTERM);
  EXPECT_EQ(128 + SIGTERM, pty.finish());
  EXPECT_TRUE(sameAttributes(pty.attributesAtStart(), pty.attributesNow()));
}

TEST(LineEditing, CtrlCAtAFileNamePromptCancelsItOnly) {
  Sandbox box(Sandbox::Data::Shipped);
  box.write("BOOK.BSE", std::string(504, ' ') + "00013222\r\nA\r\n");
  PtySession pty(box, {"BOOK.BSE"}, QueryAnswer::Silent, terminalEnv(box));
  waitForPrompt(pty, BrowsePrompt);
  pty.type("V\r");
  ASSERT_TRUE(pty.waitFor("テキストファイル名?")) << pty.output();
  pty.settle(100);
  pty.type("half a na\x03");  // Ctrl-C, as the terminal makes it a SIGINT
  ASSERT_TRUE(pty.waitFor("取り消しました.")) << pty.output();
  waitForPrompt(pty, BrowsePrompt);
  pty.type("\x04");
  EXPECT_EQ(0, pty.finish()) << pty.output();
  EXPECT_TRUE(sameAttributes(pty.attributesAtStart(), pty.attributesNow()));
  EXPECT_FALSE(box.exists("half a na"));
}

TEST(LineEditing, ALineHandedOverBySixKeyEntryIsEditedAndRemembered) {
  Sandbox box(Sandbox::Data::Shipped);
  box.write("CONFIG.DAT", box.read("CONFIG.DAT") + "-s=1\r\n");
  PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Attributes, terminalEnv(box));
  ASSERT_TRUE(pty.waitFor("\r" + InputPrompt + "\x1b[K")) << pty.output();  // six-key entry reads chords
  pty.type("fd");                                        // dots 1 and 2
  ASSERT_TRUE(pty.waitFor("\x1b[K")) << pty.output();
  pty.type("/");  // a text key: the line goes on in the edit buffer, its chords as Notation
  ASSERT_TRUE(pty.waitFor(InputPrompt + "12./")) << pty.output();
  pty.settle(100);
  pty.type("\x7f" "1.\r");  // edited there like any typed line
  ASSERT_TRUE(pty.waitFor("\r" + InputPrompt + "\x1b[K")) << pty.output();
  pty.settle(100);
  pty.type("$99\r");
  ASSERT_TRUE(pty.waitFor("PAGE=1\r\n")) << pty.output();
  EXPECT_EQ(0, pty.finish());
  EXPECT_EQ(pipedFile("12.1.\n$99\n"), box.read("NEW.BSE"));
  EXPECT_EQ("_HiStOrY_V2_\n12.1.\n$99\n", box.read("state/tactiko/history"));
  EXPECT_EQ(1, pty.count("12./")) << pty.output();  // drawn once, by the line editor
}

TEST(LineEditing, BytesThatAreNoUtf8AndCharactersShiftJisLacksAreToldNotTyped) {
  Sandbox box(Sandbox::Data::Shipped);
  {
    PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Silent, terminalEnv(box));
    // A stray byte, ア, an emoji, ア and a sequence cut by the line end.
    session(pty, {"\xff\xe3\x82\xa2\xf0\x9f\x98\x80\xe3\x82\xa2\xe3\x82\r"});
  }
  EXPECT_EQ(pipedFile("アア\n"), box.read("NEW.BSE"));
  const std::string err = box.read(".stderr");
  EXPECT_NE(std::string::npos, err.find("U+1F600")) << err;
  EXPECT_NE(std::string::npos, err.find("UTF-8 として正しくないバイト列 2 個")) << err;
}
