// tests/e2e/file_safety_test.cpp - conversions and editors that would destroy a file refuse instead.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/held_lock.h"
#include "support/live_editor.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

const std::string Banner = sjis("TACTIKO Version 1.55  点字ページファイル (BASE) の入力・編集・変換\n");
const std::string Base = std::string(504, ' ') + "00013222\r\nAB\r\nCF\r\n";
const std::string Kana = crlf(sjis("アイウ\n"));

}  // namespace

TEST(FileSafety, AConversionIntoItsOwnInputIsRefused) {
  const struct {
    const char* option;
    std::string input;
  } cases[] = {{"/N", Kana}, {"/B", Kana}, {"/R", Base}};
  for (const auto& c : cases) {
    for (const std::string output : {"IN", "./IN", "LINK", "SYMLINK"}) {
      SCOPED_TRACE(std::string(c.option) + " into " + output);
      Sandbox box;
      box.write("IN", c.input);
      ASSERT_EQ(0, ::link(box.path("IN").c_str(), box.path("LINK").c_str()));
      ASSERT_EQ(0, ::symlink("IN", box.path("SYMLINK").c_str()));
      const RunResult run = box.run({c.option, "IN", output});
      EXPECT_EQ(1, run.status);
      EXPECT_EQ(Banner + sjis("入力ファイルと出力ファイルが同じファイルです. (IN, " + output + ")\n"), run.out);
      EXPECT_EQ(c.input, box.read("IN"));
    }
  }
}

TEST(FileSafety, AFileAnotherProcessEditsIsNotWrittenByAConversion) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"/N", "IN.TXT", "OUT.BSE"},
                                              {"/NA", "IN.TXT", "OUT.BSE"}, {"/B", "IN.TXT", "OUT.BSE"},
                                              {"/R", "OTHER.BSE", "OUT.BSE"}}) {
    SCOPED_TRACE(args[0]);
    Sandbox box;
    box.write("IN.TXT", Kana);
    box.write("OTHER.BSE", Base);
    box.write("OUT.BSE", Base);
    HeldLock lock(box.path("OUT.BSE"));
    const RunResult run = box.run(args);
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.out.find(sjis("ほかのプロセスが編集中のファイルです. (OUT.BSE)\n")));
    EXPECT_EQ(Base, box.read("OUT.BSE"));
  }
}

TEST(FileSafety, ASecondEditorIsRefusedWhileTheFirstWaitsAndReadingStaysAllowed) {
  Sandbox box;
  box.write("BOOK.BSE", Base);
  LiveEditor first(box, "BOOK.BSE");
  ASSERT_TRUE(first.waitsAfter("現在地は1ページ 1行 1桁です.\n")) << first.screen();
  const RunResult second = box.run({"BOOK.BSE"}, "1.\n");
  EXPECT_EQ(1, second.status);
  EXPECT_NE(std::string::npos, second.out.find(sjis("ほかのプロセスが編集中のファイルです. (BOOK.BSE)\n")));
  const RunResult read = box.run({"/R", "BOOK.BSE", "BOOK.TXT"});
  EXPECT_EQ(0, read.status);
  EXPECT_EQ(Base, box.read("BOOK.BSE"));
  EXPECT_EQ(0, first.finish());
  // Once the first editor is gone, the file is free again.
  EXPECT_EQ(0, box.run({"BOOK.BSE"}, "").status);
}

TEST(FileSafety, PageNumbersPastSixteenBitsStayTrue) {
  Sandbox box;
  std::string text;
  for (int page = 0; page < 40000; ++page) text += "1.*\r\n";
  box.write("IN.TXT", text);
  const RunResult run = box.run({"/N", "IN.TXT", "BIG.BSE"});
  ASSERT_EQ(0, run.status);
  EXPECT_NE(std::string::npos, run.out.find(sjis("ページ数 40000 は4桁に収まりません. 9999 と書き込みます.\nPAGE=40000\n")));
  EXPECT_EQ("99993222", box.read("BIG.BSE").substr(504, 8));
  // The last "*" opened page 40001, which the end of the file shows.
  const RunResult end = box.run({"BIG.BSE"}, "Z\n");
  EXPECT_NE(std::string::npos, end.out.find(sjis("40001ページ1行1桁です.")));
  const RunResult typed = box.run({"BIG.BSE"}, "W\n1.\n");
  EXPECT_NE(std::string::npos, typed.out.find("PAGE=40001\n"));
  EXPECT_EQ("99993222", box.read("BIG.BSE").substr(504, 8));
}

namespace {

std::string fortyFourLines() {
  std::string body;
  for (int i = 0; i < 44; ++i) body += (i % 2 == 0 ? "AB\r\n" : "C\r\n");
  return std::string(504, ' ') + "00023222\r\n" + body;
}

// The file a lone, undisturbed G makes of the forty-four lines.
std::string afterLoneG() {
  Sandbox box;
  box.write("BOOK.BSE", fortyFourLines());
  box.run({"BOOK.BSE"}, "G\n");
  return box.read("BOOK.BSE");
}

const char* const Strace = "/usr/bin/strace";

}  // namespace

TEST(FileSafety, GKilledAtAnyWriteLeavesTheOldFileOrTheNewOne) {
  if (::access(Strace, X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  const std::string before = fortyFourLines();
  const std::string after = afterLoneG();
  ASSERT_NE(before, after);
  // Killed after the rename and before the end steps: the new pages, the old count.
  const std::string afterOldCount = after.substr(0, 504) + before.substr(504, 4) + after.substr(508);
  ASSERT_NE(after, afterOldCount);
  Sandbox box;
  bool finished = false;
  int killedRuns = 0;
  std::vector<std::string> injections;
  for (int n = 1; n <= 80; ++n) injections.push_back("inject=write:signal=SIGKILL:when=" + std::to_string(n));
  injections.push_back("inject=rename,renameat,renameat2:signal=SIGKILL:when=1");
  injections.push_back("inject=fsync:signal=SIGKILL:when=1");
  for (const std::string& injection : injections) {
    SCOPED_TRACE(injection);
    box.write("BOOK.BSE", before);
    const RunResult run = runProgramIn(box.dir(), Strace,
                                       {"-o", "/dev/null", "-f", "-e", injection, box.path("tactiko"), "BOOK.BSE"},
                                       "G\n");
    const std::string now = box.read("BOOK.BSE");
    EXPECT_TRUE(now == before || now == after || now == afterOldCount) << now.size();
    if (run.status == 137) {
      ++killedRuns;
      // Whatever was left opens again without an error.
      EXPECT_EQ(0, box.run({"BOOK.BSE"}, "").status);
    } else if (injection.find("write") != std::string::npos) {
      finished = true;  // fewer writes than n: every later n runs undisturbed too
      EXPECT_EQ(after, now);
      break;
    }
  }
  EXPECT_TRUE(finished);
  EXPECT_GT(killedRuns, 5);
}

TEST(FileSafety, TwoEditorsRunningGAtOnceEachGetTheirOwnResult) {
  const std::string after = afterLoneG();
  Sandbox box;
  box.write("A.BSE", fortyFourLines());
  box.write("B.BSE", fortyFourLines());
  LiveEditor first(box, "A.BSE");
  ASSERT_TRUE(first.waitsAfter("現在地は1ページ 1行 1桁です.\n")) << first.screen();
  Sandbox otherScreen;  // the second editor's screen goes to a file of its own
  LiveEditor second(box, "B.BSE", otherScreen.path(".screen"));
  ASSERT_TRUE(second.waitsAfter("現在地は1ページ 1行 1桁です.\n")) << second.screen();
  first.type("G\n");
  second.type("G\n");
  EXPECT_EQ(0, first.finish());
  EXPECT_EQ(0, second.finish());
  EXPECT_EQ(after, box.read("A.BSE"));
  EXPECT_EQ(after, box.read("B.BSE"));
}
