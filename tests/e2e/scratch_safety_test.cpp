// tests/e2e/scratch_safety_test.cpp - G's scratch file in a shared folder: swapped for a
// link before the rename, and left behind by a killed run.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/pty_session.h"
#include "support/sandbox.h"
#include "support/screen_session.h"
#include "support/sjis.h"

namespace {

std::string fortyFourLines() {
  std::string body;
  for (int i = 0; i < 44; ++i) body += (i % 2 == 0 ? "AB\r\n" : "C\r\n");
  return std::string(504, ' ') + "00023222\r\n" + body;
}

std::vector<std::string> scratchFilesIn(const Sandbox& box) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(box.dir())) {
    const std::string name = entry.path().filename();
    if (name.rfind(".BOOK.BSE.", 0) == 0) names.push_back(name);
  }
  return names;
}

const char* const Strace = "/usr/bin/strace";

}  // namespace

// Another user swaps the scratch name for a link to a file of root's while G writes: the
// file linked to keeps its mode, owner and bytes, the document stays as it was and is
// still a file, and the editor says why and ends with status 1.
TEST(ScratchSafety, GWhoseScratchIsSwappedForALinkSavesNothingAndSaysWhy) {
  Sandbox box;
  const std::string before = fortyFourLines();
  box.write("BOOK.BSE", before);
  ::chmod(box.path("BOOK.BSE").c_str(), 0666);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(0, ::chown(box.path("BOOK.BSE").c_str(), 65534, 65534));
  }
  box.write("SECRET", "root only\n");
  ::chmod(box.path("SECRET").c_str(), 0600);
  const RunResult run = box.run({"BOOK.BSE"}, "G\n",
                                {"LD_PRELOAD=" SCRATCH_SWAP_LIB, "SCRATCH_SWAP_OF=BOOK.BSE",
                                 "SCRATCH_SWAP_TO=" + box.path("SECRET"), "ASAN_OPTIONS=verify_asan_link_order=0"});
  EXPECT_EQ(1, run.status) << utf8(run.out) << run.err;
  EXPECT_NE(std::string::npos, run.out.find(sjis("がほかのファイルに置き換えられたので, 保存しませんでした.\n")))
      << utf8(run.out);
  EXPECT_EQ(std::string::npos, run.out.find(sjis("保存しました.")));
  struct stat document, secret;
  ASSERT_EQ(0, ::lstat(box.path("BOOK.BSE").c_str(), &document));
  EXPECT_TRUE(S_ISREG(document.st_mode));
  EXPECT_EQ(before, box.read("BOOK.BSE"));
  ASSERT_EQ(0, ::stat(box.path("SECRET").c_str(), &secret));
  EXPECT_EQ(0600u, secret.st_mode & 07777);
  EXPECT_EQ(::geteuid(), secret.st_uid);
  EXPECT_EQ("root only\n", box.read("SECRET"));
  // The link under the scratch name is not the editor's to remove.
  ASSERT_EQ(1u, scratchFilesIn(box).size());
  struct stat planted;
  ASSERT_EQ(0, ::lstat(box.path(scratchFilesIn(box)[0]).c_str(), &planted));
  EXPECT_TRUE(S_ISLNK(planted.st_mode));
}

// A G killed just before its rename leaves its scratch file; the next run that opens the
// file for writing (the editor, a conversion into it or onto its end) removes it, says so
// on standard error, and leaves every other file alone.
TEST(ScratchSafety, AScratchFileAKilledGLeftIsRemovedAtTheNextOpen) {
  if (::access(Strace, X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  const std::vector<std::string> nextRuns[] = {
      {"BOOK.BSE"}, {"/NA", "IN.TXT", "BOOK.BSE"}, {"/N", "IN.TXT", "BOOK.BSE"}};
  for (const std::vector<std::string>& args : nextRuns) {
    SCOPED_TRACE(args[0]);
    Sandbox box;
    const std::string before = fortyFourLines();
    box.write("BOOK.BSE", before);
    box.write("IN.TXT", crlf(sjis("アイウ\n")));
    box.write(".OTHER.BSE.abcdef", "another file's");
    const RunResult killed =
        runProgramIn(box.dir(), Strace,
                     {"-o", "/dev/null", "-f", "-e", "inject=rename,renameat,renameat2:signal=SIGKILL:when=1",
                      box.path("tactiko"), "BOOK.BSE"},
                     "G\n");
    ASSERT_EQ(137, killed.status);
    const std::vector<std::string> left = scratchFilesIn(box);
    ASSERT_EQ(1u, left.size());
    const RunResult next = box.run(args, "");
    EXPECT_EQ(0, next.status) << utf8(next.out);
    const std::string removed = std::filesystem::canonical(box.dir()).string() + "/" + left[0];
    EXPECT_NE(std::string::npos,
              next.err.find(sjis("中断した保存が残した作業用ファイル " + removed + " を削除しました.\n")))
        << utf8(next.err);
    EXPECT_TRUE(scratchFilesIn(box).empty());
    if (args.size() == 1) {
      EXPECT_EQ(before, box.read("BOOK.BSE"));
    }
    EXPECT_EQ("another file's", box.read(".OTHER.BSE.abcdef"));
  }
}

// tactiko-edit opening a book removes what a killed save of it left, and only that.
TEST(ScratchSafety, TactikoEditRemovesTheScratchFileOfACutSaveWhenItOpensTheBook) {
  Sandbox box(Sandbox::Data::Shipped);
  box.write("book.bse", baseHeader(1, 32, 4) + "AB\r\n");
  box.write(".book.bse.Ab12Cd", "left by a killed save");
  box.write(".book.bse.Ab12C", "not a scratch name");
  const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(0, ::utimensat(AT_FDCWD, box.path(".book.bse.Ab12Cd").c_str(), hourAgo, 0));
  ASSERT_EQ(0, ::utimensat(AT_FDCWD, box.path(".book.bse.Ab12C").c_str(), hourAgo, 0));
  ScreenSession s(TACTIKO_EDIT_EXE, box.dir(), {"book.bse"}, {}, 40, 80);
  ASSERT_TRUE(s.waitForText("book.bse")) << s.text();
  EXPECT_FALSE(box.exists(".book.bse.Ab12Cd"));
  EXPECT_TRUE(box.exists(".book.bse.Ab12C"));
  s.type(keys::ctrl('q'));
  EXPECT_EQ(0, s.finish());
}
