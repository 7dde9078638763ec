// tests/e2e/state_files_test.cpp - LOG.DAT and the line history: no link followed, no FIFO waited on.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/pty_session.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

const std::string InputPrompt = "入力> ";
const std::string OtherHistory = "_HiStOrY_V2_\nsomeone\\040else's\n";

bool isLink(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

mode_t typeOf(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

std::vector<std::string> terminalEnv(const Sandbox& box) {
  return {"TACTIKO_CONSOLE=utf8", "TERM=xterm", "LANG=C.UTF-8", "XDG_STATE_HOME=" + box.dir() + "/state"};
}

// One line typed on a terminal, then Ctrl-D; the prompt must come, and the run end, in time.
void typeOneLine(const Sandbox& box) {
  PtySession pty(box, {"NEW.BSE"}, QueryAnswer::Silent, terminalEnv(box));
  ASSERT_TRUE(pty.waitFor(InputPrompt)) << pty.output();
  pty.settle(100);
  pty.type("1.\r");
  ASSERT_TRUE(pty.waitFor(InputPrompt)) << pty.output();
  pty.settle(100);
  pty.type("\x04");
  EXPECT_EQ(0, pty.finish()) << pty.output();
}

long lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// The history made a FIFO or a device node: one line on standard error, and the run goes
// on without a history; a FIFO opened for reading would wait for a writer forever.
void expectHistorySkipped(bool device) {
  Sandbox box(Sandbox::Data::Shipped);
  ASSERT_EQ(0, ::system(("mkdir -p " + box.path("state/tactiko")).c_str()));
  const std::string history = box.path("state/tactiko/history");
  if (device) {
    ASSERT_EQ(0, ::mknod(history.c_str(), S_IFCHR | 0666, makedev(1, 3)));  // as /dev/null
  } else {
    ASSERT_EQ(0, ::mkfifo(history.c_str(), 0600));
  }
  typeOneLine(box);
  const std::string err = box.read(".stderr");
  EXPECT_EQ(1, lines(err)) << err;
  EXPECT_NE(std::string::npos, err.find("入力の履歴が通常のファイルではないので, 読み書きせずに履歴なしで続けます: " + history + "\n")) << err;
  EXPECT_EQ(device ? S_IFCHR : S_IFIFO, typeOf(history));
  EXPECT_TRUE(box.exists("NEW.BSE"));
}

}  // namespace

TEST(StateFiles, AHistoryThatIsAFifoIsSkippedWithOneLine) { expectHistorySkipped(false); }

TEST(StateFiles, AHistoryThatIsADeviceIsSkippedWithOneLine) {
  if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  expectHistorySkipped(true);
}

TEST(StateFiles, AHistoryPlantedAsALinkIsNeitherReadNorWrittenThrough) {
  Sandbox box(Sandbox::Data::Shipped);
  box.write("other", OtherHistory);
  ASSERT_EQ(0, ::system(("mkdir -p " + box.path("state/tactiko")).c_str()));
  const std::string history = box.path("state/tactiko/history");
  ASSERT_EQ(0, ::symlink(box.path("other").c_str(), history.c_str()));
  typeOneLine(box);
  const std::string err = box.read(".stderr");
  EXPECT_EQ(1, lines(err)) << err;
  EXPECT_NE(std::string::npos, err.find("入力の履歴がシンボリックリンクなので, 読み書きせずに履歴なしで続けます: " + history + "\n")) << err;
  EXPECT_EQ(OtherHistory, box.read("other"));
  EXPECT_TRUE(isLink(history));
}

TEST(StateFiles, TheHistoryIsWrittenByReplacement) {
  Sandbox box(Sandbox::Data::Shipped);
  ASSERT_EQ(0, ::system(("mkdir -p " + box.path("state/tactiko")).c_str()));
  box.write("state/tactiko/history", OtherHistory);
  // A second name for the history file keeps what it held: the history gets a new file.
  ASSERT_EQ(0, ::link(box.path("state/tactiko/history").c_str(), box.path("other").c_str()));
  typeOneLine(box);
  EXPECT_EQ("", box.read(".stderr"));
  EXPECT_EQ(OtherHistory + "1.\n", box.read("state/tactiko/history"));
  EXPECT_EQ(OtherHistory, box.read("other"));
}

// The sandbox is the program's own, writable directory: LOG.DAT goes there, as in a
// shared copy of the program.
TEST(StateFiles, ALogDatPlantedAsALinkOrAFifoIsRefusedAndLeftAsItIs) {
  const std::string refusedLink = sjis("状態ファイルがシンボリックリンクなので, 読み書きしません: ");
  const std::string refusedFifo = sjis("状態ファイルが通常のファイルではないので, 読み書きしません: ");
  for (const bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "FIFO" : "link");
    Sandbox box;
    box.write("victim", "keep me");
    const std::string log = box.path("LOG.DAT");
    ASSERT_EQ(0, fifo ? ::mkfifo(log.c_str(), 0600) : ::symlink(box.path("victim").c_str(), log.c_str()));
    const std::string refused = (fifo ? refusedFifo : refusedLink) + log + "\n";
    // The end of an editor run records the file, and "." reads it back.
    const RunResult edit = box.run({"NEW.BSE"}, ";\n");
    EXPECT_EQ(0, edit.status);
    EXPECT_EQ(refused, edit.err);
    const RunResult again = box.run({"."}, ";\n");
    EXPECT_EQ(1, again.status);  // no name: the open error, as with no LOG.DAT
    EXPECT_EQ(0u, again.err.find(refused)) << again.err;
    EXPECT_EQ("keep me", box.read("victim"));
    EXPECT_EQ(fifo ? S_IFIFO : S_IFLNK, typeOf(log));
  }
}

TEST(StateFiles, LogDatIsWrittenByReplacementAndReadBack) {
  Sandbox box;
  box.write("LOG.DAT", "/old/book.bse");
  ASSERT_EQ(0, ::link(box.path("LOG.DAT").c_str(), box.path("other").c_str()));
  ASSERT_EQ(0, box.run({"NEW.BSE"}, ";\n").status);
  EXPECT_EQ(box.path("NEW.BSE"), box.read("LOG.DAT"));
  EXPECT_EQ("/old/book.bse", box.read("other"));
  const RunResult again = box.run({"."}, ";\n");
  EXPECT_EQ(0, again.status);
  EXPECT_NE(std::string::npos, again.out.find(sjis("ファイル: ") + box.path("NEW.BSE") + "\n")) << again.out;
}
