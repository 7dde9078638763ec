// tests/e2e/run_end_test.cpp - the end of an editor run: signals, a disk that fills and
// empties, and the page count after any change.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/files.h"
#include "support/live_editor.h"
#include "support/sandbox.h"
#include "support/small_disk.h"
#include "support/sjis.h"

namespace {

const std::string Ready = "現在地は1ページ 1行 1桁です.\n";
const std::string Failure = "ファイルに書き込めませんでした.";

std::string repeat(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

// How many write failures a screen reports.
std::size_t failures(const std::string& screen) {
  std::size_t count = 0;
  for (std::size_t at = screen.find(Failure); at != std::string::npos; at = screen.find(Failure, at + 1)) ++count;
  return count;
}

}  // namespace

// A signal while the editor waits runs the end steps: the open line is closed, the page
// count written and LOG.DAT kept; the status tells which signal ended the run.
TEST(RunEnd, AnEndSignalWhileWaitingRunsTheEndSteps) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(sig);
    Sandbox box;
    LiveEditor editor(box, "NEW.BSE");
    ASSERT_TRUE(editor.waitsAfter(Ready)) << editor.screen();
    editor.type(repeat("1./", 22) + "1.12.\n");  // page 2 begun, its line left open
    ASSERT_TRUE(editor.waitsAfter("アイ\n")) << editor.screen();
    EXPECT_EQ(128 + sig, editor.signal(sig));
    EXPECT_EQ(baseHeader(2) + repeat("A\r\n", 22) + "AB\r\n", box.read("NEW.BSE"));
    const std::string screen = editor.screen();
    EXPECT_NE(std::string::npos, screen.find("アイ\n\nPAGE=2\n終了しました.\n")) << screen;
    EXPECT_EQ(box.path("NEW.BSE"), box.read("LOG.DAT"));
  }
}

// Ctrl-C at a prompt cancels that prompt: the run goes back to its mode, and a later
// Ctrl-C, with no prompt open, still ends it.
TEST(RunEnd, CtrlCAtAPromptCancelsItAndTheRunGoesOn) {
  const struct {
    const char* what;
    std::string command, prompt;
  } cases[] = {
      {"V", "V\n", "テキストファイル名?\n"},
      {"B", "B1\n", "点字ファイル名?\n"},
      {"$25", "$25\n", "新しい桁行数を半角4桁の数値で指定します。現在の桁行数は 3222 です。\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    const std::string book = baseHeader(1) + repeat("A\r\n", 22);
    box.write("BOOK.BSE", book);
    LiveEditor editor(box, "BOOK.BSE");
    ASSERT_TRUE(editor.waitsAfter(Ready)) << editor.screen();
    editor.type(c.command);
    ASSERT_TRUE(editor.waitsAfter(c.prompt)) << editor.screen();
    editor.send(SIGINT);
    ASSERT_TRUE(editor.waitsAfter("取り消しました.\n")) << editor.screen();
    editor.type("1\n");  // browse mode shows page 1 again
    ASSERT_TRUE(editor.waitsAfter("ア\n")) << editor.screen();
    EXPECT_EQ(128 + SIGINT, editor.signal(SIGINT));
    EXPECT_EQ(book, box.read("BOOK.BSE"));
    EXPECT_EQ(std::string::npos, editor.screen().find("ファイルを作れません")) << editor.screen();
  }
}

// In browse mode the end steps write the count a G changed, and leave the lines alone.
TEST(RunEnd, AnEndSignalAfterGInBrowseModeWritesTheNewCount) {
  Sandbox box;
  box.write("BOOK.BSE", baseHeader(1) + repeat("A\r\n", 22));
  LiveEditor editor(box, "BOOK.BSE");
  ASSERT_TRUE(editor.waitsAfter(Ready)) << editor.screen();
  editor.type("G\n");
  ASSERT_TRUE(editor.waitsAfter("保存しました.\n")) << editor.screen();
  EXPECT_EQ(128 + SIGTERM, editor.signal(SIGTERM));
  EXPECT_EQ(baseHeader(2) + "  \r\n" + repeat("A\r\n", 21) + "  \r\nA\r\n", box.read("BOOK.BSE"));
}

// The header counts the pages of the file as it is at the end, whatever the mode then.
TEST(RunEnd, ThePageCountIsTrueAfterAnyChange) {
  const struct {
    const char* what;
    std::string before;
    std::string typed;
    std::string after;
  } cases[] = {
      {"typing, then $23", baseHeader(1), "W\n" + repeat("1./\n", 23) + "$23\n",
       baseHeader(2) + repeat("A\r\n", 23)},
      {"typing a line left open, then +", baseHeader(1), "W\n" + repeat("1./\n", 22) + "1.\n+\n",
       baseHeader(2) + repeat("A\r\n", 22) + "A"},
      {"a new layout", baseHeader(2) + repeat("A\r\n", 44), "$25.3211\n", baseHeader(4, 32, 11) + repeat("A\r\n", 44)},
      {"browsing only: the header as it was", baseHeader(7) + "A\r\n", "1\nZ\n", baseHeader(7) + "A\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    box.write("BOOK.BSE", c.before);
    const RunResult run = box.run({"BOOK.BSE"}, c.typed);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(c.after, box.read("BOOK.BSE"));
  }
}

// A full disk fails the lines typed while it is full, each said so; once there is room
// again the next lines are stored behind what the file holds, and the run ends with 1.
TEST(RunEnd, LinesTypedOnceADiskHasRoomAgainAreStored) {
  SmallDisk disk(256);
  if (!disk.ok()) GTEST_SKIP() << "mounting a small disk needs root";
  Sandbox box;
  // Exactly one page of tmpfs: the next byte needs a page the disk no longer has.
  const std::string before = baseHeader(41) + repeat("AB\r\n", 895) + "\r\n";
  ASSERT_EQ(4096u, before.size());
  const std::string book = disk.path("BOOK.BSE");
  writeFile(book, before);
  LiveEditor editor(box, book);
  ASSERT_TRUE(editor.waitsAfter(Ready)) << editor.screen();
  editor.type("W\n");
  ASSERT_TRUE(editor.waitsAfter("ファイルの末尾に書き込みます. 41ページ17行1桁です.\n")) << editor.screen();
  disk.fill("FILLER");
  editor.type("1.12./\n");
  ASSERT_TRUE(editor.waitsAfter(Failure + " (" + book + ")\n")) << editor.screen();
  editor.type("12.\n");
  // The screen already ends with the first report: wait for the second one itself, or the
  // space freed below could reach the second line.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (failures(editor.screen()) < 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(editor.waitsAfter(Failure + " (" + book + ")\n")) << editor.screen();
  EXPECT_EQ(before, readFile(book));
  ASSERT_EQ(0, ::unlink(disk.path("FILLER").c_str()));
  editor.type("1./\n");
  editor.type("1.\n");
  EXPECT_EQ(1, editor.finish());
  const std::string screen = editor.screen();
  EXPECT_EQ(2u, failures(screen));
  EXPECT_EQ(std::string::npos, screen.find("保存しました"));
  // 896 lines before, two more: 41 pages of 22 lines hold 902, so the count stays 41.
  EXPECT_EQ(baseHeader(41) + repeat("AB\r\n", 895) + "\r\nA\r\nA\r\n", readFile(book));
  EXPECT_NE(std::string::npos, screen.find("PAGE=41\n")) << screen;
}
