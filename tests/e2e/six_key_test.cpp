// tests/e2e/six_key_test.cpp - six-key chords typed on a pseudo-terminal, and the files
// they leave.
#include <signal.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/pty_session.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

constexpr char Ready[] = "\r\x1b[K";  // the empty line being built: keys are read from here on
constexpr char PushFlags[] = "\x1b[>31u";
constexpr char PopFlags[] = "\x1b[<u";

// A UTF-8 terminal with line editing, its history in the sandbox; the live line then
// follows the prompt of input mode.
const std::string InputPrompt = "\r入力> ";
std::vector<std::string> utf8Terminal(const Sandbox& box) {
  return {"TACTIKO_CONSOLE=utf8", "TERM=xterm", "LANG=C.UTF-8", "XDG_STATE_HOME=" + box.dir() + "/state"};
}

// The fixture settings with six-key entry on and any further keys, last so that they win.
void turnOn(const Sandbox& box, const std::string& keys = "") {
  box.write("CONFIG.DAT", box.read("CONFIG.DAT") + crlf("-s=1\n" + keys));
}

// The line being built as shown on a Shift-JIS console.
std::string live(const std::string& kana) { return "\r" + sjis(kana) + "\x1b[K"; }
std::string entered(const std::string& notation) { return "\r" + notation + "\x1b[K\r\n"; }

// What the same lines typed through a pipe leave in a new file.
std::string pipedFile(const std::string& lines) {
  Sandbox box;
  box.run({"NEW.BSE"}, lines);
  return box.read("NEW.BSE");
}

std::string header(const std::string& pages) { return std::string(504, ' ') + pages + "3222\r\n"; }

// A press, repeat or release report of the keyboard protocol for a key code.
std::string press(int code) { return "\x1b[" + std::to_string(code) + "u"; }
std::string repeat(int code) { return "\x1b[" + std::to_string(code) + ";1:2u"; }
std::string release(int code) { return "\x1b[" + std::to_string(code) + ";1:3u"; }

}  // namespace

TEST(SixKeyEntry, WindowChordsBackspaceEscAndTheEndCommand) {
  Sandbox box;
  turnOn(box);
  PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Attributes);
  ASSERT_TRUE(pty.waitFor(Ready));
  pty.type("fd");  // one write: one chord
  ASSERT_TRUE(pty.waitFor(live("イ")));
  pty.type("f");
  ASSERT_TRUE(pty.waitFor(live("イア")));
  pty.type("d");  // after the window: a cell of its own
  ASSERT_TRUE(pty.waitFor(live("イアッ")));
  pty.type(" ");
  ASSERT_TRUE(pty.waitFor(live("イアッ　")));
  pty.type("\r");
  ASSERT_TRUE(pty.waitFor(entered("12.1.2.0.")));
  pty.type("jk");
  ASSERT_TRUE(pty.waitFor(live("＾")));
  pty.type("\x7f");  // Backspace takes the cell back
  ASSERT_TRUE(pty.waitFor(Ready));
  pty.type("s");
  ASSERT_TRUE(pty.waitFor(live("ワ")));
  pty.type("\r");
  ASSERT_TRUE(pty.waitFor(entered("3.")));
  pty.type("fdsjkl");
  ASSERT_TRUE(pty.waitFor(live("メ")));
  pty.type("\x1b");  // Esc alone drops the line
  ASSERT_TRUE(pty.waitFor(Ready));
  pty.type("l");
  ASSERT_TRUE(pty.waitFor(live("゜")));
  pty.type("\r");
  ASSERT_TRUE(pty.waitFor(entered("6.")));
  pty.type("$99\r");
  ASSERT_TRUE(pty.waitFor("PAGE=1\r\n"));
  EXPECT_EQ(0, pty.finish());

  EXPECT_EQ(header("0001") + "BA1 ',\r\n", box.read("NEW.BSE"));
  EXPECT_EQ(pipedFile("12.1.2.0.\n3.\n6.\n$99\n"), box.read("NEW.BSE"));
  EXPECT_TRUE(sameAttributes(pty.attributesAtStart(), pty.attributesNow()));
  EXPECT_EQ(0, pty.count(PushFlags));
}

TEST(SixKeyEntry, ReleaseEventsEndChordsAndTheFlagsArePoppedAgain) {
  Sandbox box;
  turnOn(box);
  PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Protocol);
  ASSERT_TRUE(pty.waitFor(PushFlags));
  ASSERT_TRUE(pty.waitFor(Ready));
  pty.type(press('f') + press('d'));
  pty.settle(200);  // longer than the window: only the releases end the chord
  pty.type(release('f'));
  pty.settle(100);
  pty.type(release('d'));
  ASSERT_TRUE(pty.waitFor(live("イ")));
  pty.type(press('f') + repeat('f') + repeat('f') + release('f'));  // repeats count once
  ASSERT_TRUE(pty.waitFor(live("イア")));
  pty.type(release('j'));  // a release without a press
  pty.type(press(57441) + release(57441));  // Shift alone
  pty.type(press(' ') + release(' '));
  ASSERT_TRUE(pty.waitFor(live("イア　")));
  pty.type(press('\r') + release('\r'));
  ASSERT_TRUE(pty.waitFor(entered("12.1.0.")));
  pty.type("\x1b[52:36;2;36u");  // Shift-4: "$" starts an ordinary line
  ASSERT_TRUE(pty.waitFor("$"));
  pty.type("99\r");
  ASSERT_TRUE(pty.waitFor("PAGE=1\r\n"));
  EXPECT_EQ(0, pty.finish());

  EXPECT_EQ(pipedFile("12.1.0.\n$99\n"), box.read("NEW.BSE"));
  EXPECT_TRUE(sameAttributes(pty.attributesAtStart(), pty.attributesNow()));
  EXPECT_EQ(1, pty.count(PushFlags));  // kept from line to line, popped for the "$" line
  EXPECT_EQ(1, pty.count(PopFlags));
}

TEST(SixKeyEntry, NoAnswerOrGarbageFallsBackToTheWindow) {
  for (QueryAnswer answer : {QueryAnswer::Silent, QueryAnswer::Garbage}) {
    SCOPED_TRACE(answer == QueryAnswer::Silent ? "silent" : "garbage");
    Sandbox box;
    turnOn(box);
    PtySession pty(box, {"NEW.BSE"}, answer);
    ASSERT_TRUE(pty.waitFor(Ready));
    pty.type("fd");
    ASSERT_TRUE(pty.waitFor(live("イ")));
    pty.type("\r");
    ASSERT_TRUE(pty.waitFor(entered("12.")));
    pty.type(";\r");  // typed at once: the line end reaches the ordinary line too
    ASSERT_TRUE(pty.waitFor("PAGE=1\r\n"));
    EXPECT_EQ(0, pty.finish());
    EXPECT_EQ(pipedFile("12.\n;\n"), box.read("NEW.BSE"));
    EXPECT_EQ(0, pty.count(PushFlags));
    EXPECT_EQ(std::string::npos, pty.output().find("garbage"));
  }
}

TEST(SixKeyEntry, SigtermOrSighupWhileKeysAreReadEndsTheRunWithTheTerminalRestored) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    Sandbox box;
    turnOn(box);
    PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Protocol);
    ASSERT_TRUE(pty.waitFor(Ready));
    pty.type(press('f') + release('f') + press('\r'));
    ASSERT_TRUE(pty.waitFor(entered("1.")));
    ASSERT_TRUE(pty.waitFor(Ready));
    pty.type(press('d'));  // a chord still open
    pty.settle(100);
    pty.sendSignal(sig);
    EXPECT_EQ(128 + sig, pty.finish());
    EXPECT_EQ(header("0001") + "A\r\n", box.read("NEW.BSE"));  // the end steps ran; the open chord is no cell
    EXPECT_TRUE(sameAttributes(pty.attributesAtStart(), pty.attributesNow()));
    EXPECT_EQ(pty.count(PushFlags), pty.count(PopFlags));
    EXPECT_EQ(pty.count("\x1b[?2004h"), pty.count("\x1b[?2004l")) << "bracketed paste is off again";
  }
}

TEST(SixKeyEntry, ASignalThatKillsLeavesBracketedPasteOff) {
  Sandbox box;
  turnOn(box);
  PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Attributes);
  ASSERT_TRUE(pty.waitFor(Ready));
  pty.settle(100);
  pty.sendSignal(SIGQUIT);  // handed on after the restore: no end steps, no destructors
  EXPECT_EQ(128 + SIGQUIT, pty.finish());
  EXPECT_EQ(1, pty.count("\x1b[?2004h"));
  EXPECT_EQ(1, pty.count("\x1b[?2004l"));
  EXPECT_TRUE(sameAttributes(pty.attributesAtStart(), pty.attributesNow()));
}

TEST(SixKeyEntry, FailedWriteReportedAndTheTerminalRestored) {
  Sandbox box;
  turnOn(box);
  PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Attributes, {}, 516);  // room for two cells
  ASSERT_TRUE(pty.waitFor(Ready));
  for (const char* chord : {"fd", "f", "d"}) {
    pty.type(chord);
    ASSERT_TRUE(pty.waitFor("\x1b[K"));
    pty.settle(100);
    pty.type("\r");
    ASSERT_TRUE(pty.waitFor(".\x1b[K\r\n"));
  }
  ASSERT_TRUE(pty.waitFor(sjis("ファイルに書き込めませんでした.")));
  pty.type("$99\r");
  EXPECT_EQ(1, pty.finish());  // a run with a failed write does not end as a success

  EXPECT_EQ(std::string(504, ' '), box.read("NEW.BSE").substr(0, 504));
  EXPECT_EQ("3222\r\nBA", box.read("NEW.BSE").substr(508));
  EXPECT_TRUE(sameAttributes(pty.attributesAtStart(), pty.attributesNow()));
}

TEST(SixKeyEntry, DotViewShowsThePatternsBeforeTheKana) {
  Sandbox box;
  turnOn(box, "-u=1\n");
  PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Attributes, utf8Terminal(box));
  ASSERT_TRUE(pty.waitFor(InputPrompt + "\x1b[K"));
  pty.type("fd");
  ASSERT_TRUE(pty.waitFor(InputPrompt + "⠃ イ\x1b[K"));
  pty.type("jk");
  ASSERT_TRUE(pty.waitFor(InputPrompt + "⠃⠘ イ＾\x1b[K"));
  pty.type("\r");
  ASSERT_TRUE(pty.waitFor(InputPrompt + "12.45.\x1b[K\r\n"));
  pty.type("\x04");  // Ctrl-D on an empty line ends the input
  ASSERT_TRUE(pty.waitFor("PAGE=1\r\n"));
  EXPECT_EQ(0, pty.finish());
  EXPECT_EQ(pipedFile("12.45.\n"), box.read("NEW.BSE"));
}

TEST(SixKeyEntry, CtrlCReportedAsAKeyInterruptsWithTheTerminalRestored) {
  Sandbox box;
  turnOn(box);
  PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Protocol);
  ASSERT_TRUE(pty.waitFor(PushFlags));
  ASSERT_TRUE(pty.waitFor(Ready));
  pty.type(press('k') + release('k'));
  ASSERT_TRUE(pty.waitFor(live("゛")));
  pty.type("\x1b[99;5u");  // Ctrl-C, as the protocol sends it: no signal from the terminal
  EXPECT_EQ(128 + SIGINT, pty.finish());
  EXPECT_TRUE(sameAttributes(pty.attributesAtStart(), pty.attributesNow()));
  EXPECT_EQ(pty.count(PushFlags), pty.count(PopFlags));
}

TEST(SixKeyEntry, BrowseModeStaysLineBasedUntilInputMode) {
  Sandbox box;
  turnOn(box);
  box.write("OLD.BSE", header("0001") + "A\r\n");
  PtySession pty(box, {"OLD.BSE"}, QueryAnswer::Attributes);
  pty.type("1\r");  // the terminal echoes it: a line read
  ASSERT_TRUE(pty.waitFor("1\r\n"));
  pty.type("W\r");
  ASSERT_TRUE(pty.waitFor(Ready));
  pty.type("fd");
  ASSERT_TRUE(pty.waitFor(live("イ")));
  pty.type("\r$99\r");
  ASSERT_TRUE(pty.waitFor("PAGE=1\r\n"));
  EXPECT_EQ(0, pty.finish());
  EXPECT_EQ(header("0001") + "A\r\nB\r\n", box.read("OLD.BSE"));
}

TEST(SixKeyEntry, PipedInputIsUnchanged) {
  const std::string lines = "fd\n12.1./\n$99\n";
  Sandbox off, on;
  turnOn(on);
  const RunResult plain = off.run({"NEW.BSE"}, lines);
  const RunResult withKey = on.run({"NEW.BSE"}, lines);
  EXPECT_EQ(plain.out, withKey.out);
  EXPECT_EQ(off.read("NEW.BSE"), on.read("NEW.BSE"));
}

TEST(SixKeyEntry, WithLineEditingEnteredLinesGoToTheHistory) {
  Sandbox box;
  turnOn(box);
  PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Attributes, utf8Terminal(box));
  ASSERT_TRUE(pty.waitFor(InputPrompt + "\x1b[K")) << pty.output();
  pty.type("fd");
  ASSERT_TRUE(pty.waitFor(InputPrompt + "イ\x1b[K")) << pty.output();
  pty.type("\r");
  ASSERT_TRUE(pty.waitFor(InputPrompt + "12.\x1b[K\r\n")) << pty.output();
  pty.type("\x04");
  ASSERT_TRUE(pty.waitFor("PAGE=1\r\n")) << pty.output();
  EXPECT_EQ(0, pty.finish());
  EXPECT_EQ(pipedFile("12.\n"), box.read("NEW.BSE"));
  EXPECT_EQ("_HiStOrY_V2_\n12.\n", box.read("state/tactiko/history"));
  EXPECT_TRUE(sameAttributes(pty.attributesAtStart(), pty.attributesNow()));
}

TEST(SixKeyEntry, ABracketedPasteIsAnOrdinaryLineNeverChords) {
  Sandbox box;
  turnOn(box);
  PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Attributes);
  ASSERT_TRUE(pty.waitFor(Ready));
  EXPECT_GE(pty.count("\x1b[?2004h"), 1) << "the program turns bracketed paste on";
  pty.type("fd");  // a chord before the paste stays the line's first cell
  ASSERT_TRUE(pty.waitFor(live("イ")));
  // "fdsjkl" typed would be one chord; pasted, it is text, up to the line end inside.
  pty.type("\x1b[200~1.fdsjkl\r4.\x1b[201~");
  ASSERT_TRUE(pty.waitFor("12.1.fdsjkl\r\n")) << pty.output();
  pty.type("\r");  // the rest of the paste ("4.") waits as the next line, ended here
  pty.type("$99\r");
  ASSERT_TRUE(pty.waitFor("PAGE=1\r\n")) << pty.output();
  EXPECT_EQ(0, pty.finish());
  EXPECT_EQ(pipedFile("12.1.fdsjkl\n4.\n$99\n"), box.read("NEW.BSE"));
  EXPECT_GE(pty.count("\x1b[?2004l"), pty.count("\x1b[?2004h")) << "and off again at every line's end";
  EXPECT_TRUE(sameAttributes(pty.attributesAtStart(), pty.attributesNow()));
}

TEST(SixKeyEntry, UpOnAnEmptyChordLineRecallsTheHistory) {
  Sandbox box;
  turnOn(box);
  PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Attributes, utf8Terminal(box));
  ASSERT_TRUE(pty.waitFor(InputPrompt + "\x1b[K")) << pty.output();
  pty.type("fd");
  ASSERT_TRUE(pty.waitFor(InputPrompt + "イ\x1b[K")) << pty.output();
  pty.type("\r");
  ASSERT_TRUE(pty.waitFor(InputPrompt + "12.\x1b[K\r\n")) << pty.output();
  pty.settle(100);
  pty.type("\x1b[A");  // the line entered by chords comes back to be edited
  pty.settle(200);
  pty.type("4.\r");
  ASSERT_TRUE(pty.waitFor("12.4.")) << pty.output();  // "12." recalled, "4." typed behind it
  ASSERT_TRUE(pty.waitFor(InputPrompt + "\x1b[K")) << pty.output();
  pty.type("\x04");
  ASSERT_TRUE(pty.waitFor("PAGE=1\r\n")) << pty.output();
  EXPECT_EQ(0, pty.finish());
  EXPECT_EQ(pipedFile("12.\n12.4.\n"), box.read("NEW.BSE"));
  EXPECT_EQ("_HiStOrY_V2_\n12.\n12.4.\n", box.read("state/tactiko/history"));
  EXPECT_TRUE(sameAttributes(pty.attributesAtStart(), pty.attributesNow()));
}
