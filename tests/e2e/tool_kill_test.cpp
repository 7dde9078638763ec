// tests/e2e/tool_kill_test.cpp - a program killed at any write, or out of disk, leaves each output old or new, never cut.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "support/sandbox.h"
#include "support/sjis.h"
#include "support/small_disk.h"

namespace {

constexpr char UniDic[] = "/var/lib/mecab/dic/unidic";
const char* const Strace = "/usr/bin/strace";
const std::string Old = "OLD CONTENTS\r\n";

std::string tool(const std::string& name) { return (std::filesystem::path(TACTIKO_EXE).parent_path() / name).string(); }

std::string pages(int count) {
  std::string body;
  for (int i = 0; i < count * 22; ++i) body += (i % 3 == 0 ? "AB CD EF\r\n" : "GH IJ\r\n");
  return std::string(504, ' ') + "000" + std::to_string(count) + "3222\r\n" + body;  // count below 10
}

// A file with every run of digits read as one 0: a PEF's date and a record's file time differ
// from run to run. No output ends in a digit, so a cut file still differs from a whole one.
std::string digitsAsOne(const std::string& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const bool digit = bytes[i] >= '0' && bytes[i] <= '9';
    if (!digit) text += bytes[i];
    else if (i == 0 || bytes[i - 1] < '0' || bytes[i - 1] > '9') text += '0';
  }
  return text;
}

struct Writer {
  const char* what;
  std::string program;  // run from the sandbox
  std::vector<std::string> args;
  std::string input;  // what the editor reads on standard input
  std::vector<std::string> outputs;
};

// Each output of run, killed at its n-th write for every n until a run goes through, at each
// rename and the first fsync, and stopped by SIGINT and SIGTERM: every output is the old file
// or the whole new one.
void expectOldOrNewAtEveryKill(const Sandbox& box, const Writer& run) {
  SCOPED_TRACE(run.what);
  auto reset = [&] {
    for (const std::string& name : run.outputs) box.write(name, Old);
  };
  reset();
  const RunResult lone = runProgramIn(box.dir(), run.program, run.args, run.input);
  ASSERT_EQ(0, lone.status) << lone.err << lone.out;
  std::map<std::string, std::string> made;
  for (const std::string& name : run.outputs) {
    made[name] = digitsAsOne(box.read(name));
    ASSERT_NE(digitsAsOne(Old), made[name]) << name;
  }
  std::vector<std::string> injections;
  for (int n = 1; n <= 200; ++n) injections.push_back("inject=write:signal=SIGKILL:when=" + std::to_string(n));
  for (int n = 1; n <= static_cast<int>(run.outputs.size()); ++n) {
    injections.push_back("inject=rename,renameat,renameat2:signal=SIGKILL:when=" + std::to_string(n));
  }
  injections.push_back("inject=fsync:signal=SIGKILL:when=1");
  // Ctrl-C and SIGTERM in the middle of the output, as a user or a shutdown sends them.
  injections.push_back("inject=write:signal=SIGINT:when=2");
  injections.push_back("inject=write:signal=SIGTERM:when=2");
  int killed = 0;
  bool finished = false;
  for (const std::string& injection : injections) {
    if (finished && injection.find("=write:signal=SIGKILL") != std::string::npos) continue;
    SCOPED_TRACE(injection);
    reset();
    std::vector<std::string> args{"-o", "/dev/null", "-f", "-e", injection, run.program};
    args.insert(args.end(), run.args.begin(), run.args.end());
    const RunResult r = runProgramIn(box.dir(), Strace, args, run.input);
    for (const std::string& name : run.outputs) {
      const std::string now = box.exists(name) ? digitsAsOne(box.read(name)) : "(none)";
      EXPECT_TRUE(now == digitsAsOne(Old) || now == made[name]) << name << " is " << now.size() << " bytes";
    }
    if (r.status == 137) {
      ++killed;
    } else if (injection.find("=write:signal=SIGKILL") != std::string::npos) {
      finished = true;  // fewer writes than n: the later n would run undisturbed too
      for (const std::string& name : run.outputs) EXPECT_EQ(made[name], digitsAsOne(box.read(name))) << name;
    }
  }
  EXPECT_TRUE(finished);
  EXPECT_GT(killed, 2);
}

}  // namespace

TEST(ToolKills, EveryWriterKilledAtAnyWriteLeavesTheOldFileOrTheNewOne) {
  if (::access(Strace, X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  Sandbox box;
  box.write("IN.BSE", pages(3));
  ASSERT_EQ(0, runProgramIn(box.dir(), tool("tactiko-brf"), {"export", "IN.BSE", "IN.BRF"}).status);
  ASSERT_EQ(0, runProgramIn(box.dir(), tool("tactiko-brf"), {"export", "--pef", "IN.BSE", "IN.PEF"}).status);
  const std::string brf = tool("tactiko-brf"), tactiko = box.path("tactiko");
  std::vector<Writer> runs = {
      {"layout", tool("tactiko-layout"), {"IN.BSE", "OUT.BSE", "2818"}, "", {"OUT.BSE"}},
      {"BRF export", brf, {"export", "IN.BSE", "OUT.BRF"}, "", {"OUT.BRF"}},
      {"PEF export", brf, {"export", "--pef", "IN.BSE", "OUT.PEF"}, "", {"OUT.PEF"}},
      {"preview", brf, {"export", "--html", "IN.BSE", "OUT.HTML"}, "", {"OUT.HTML"}},
      {"BRF import", brf, {"import", "IN.BRF", "OUT.BSE", "--layout", "3222"}, "", {"OUT.BSE"}},
      {"PEF import", brf, {"import", "IN.PEF", "OUT.BSE"}, "", {"OUT.BSE"}},
      {"V", tactiko, {"IN.BSE"}, "V\nOUT.TXT\n", {"OUT.TXT"}},
      {"B", tactiko, {"IN.BSE"}, "B\nOUT.BSE\n", {"OUT.BSE"}},
  };
  if (std::filesystem::exists(tool("tactiko-kana")) && std::filesystem::exists(std::string(UniDic) + "/dicrc")) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "今日は学校へ行きます。先生は優しい人です。\n";
    box.write("IN.TXT", text);
    box.write("BOOK.TXT", "# 第一章\n" + text + "## 節\n本を読みました。\n");
    const std::string kana = tool("tactiko-kana");
    runs.push_back({"kana -b", kana,
                    {"-d", UniDic, "IN.TXT", "OUT.TXT", "--check", "OUT.CHK", "-b", "OUT.BSE"}, "",
                    {"OUT.TXT", "OUT.CHK", "OUT.BSE", "OUT.BSE.proof"}});
    runs.push_back({"kana, a book", kana, {"-d", UniDic, "BOOK.TXT", "BOOK.NTX", "-b", "BOOK.BSE"}, "",
                    {"BOOK.NTX", "BOOK.BSE", "BOOK.BSE.proof"}});
  } else {
    std::cout << "tactiko-kana or UniDic is missing: its kills are not tried\n";
  }
  for (const Writer& run : runs) expectOldOrNewAtEveryKill(box, run);
  if (!box.exists("BOOK.BSE")) return;
  ASSERT_EQ(0, runProgramIn(box.dir(), tool("tactiko-kana"), {"-d", UniDic, "BOOK.TXT", "BOOK.NTX", "-b", "BOOK.BSE"})
                   .status);
  // The book laid out anew writes the page file and its record.
  const Writer layoutBook{"book layout", tool("tactiko-layout"), {"BOOK.BSE", "RELAID.BSE", "3218"}, "",
                       {"RELAID.BSE", "RELAID.BSE.proof"}};
  expectOldOrNewAtEveryKill(box, layoutBook);
}

TEST(ToolKills, VAndBOnAFullDiskLeaveTheOldFileAndSaySo) {
  SmallDisk disk(64);
  if (!disk.ok()) GTEST_SKIP() << "mounting a small disk needs root";
  Sandbox box;
  box.write("BOOK.BSE", pages(3));
  const std::string target = disk.path("SAVED");
  for (const char* letter : {"V", "B"}) {
    SCOPED_TRACE(letter);
    box.write(target, Old);
    disk.fill("FILLER");
    const RunResult run = box.run({"BOOK.BSE"}, std::string(letter) + "\n" + target + "\n");
    std::filesystem::remove(disk.path("FILLER"));
    EXPECT_NE(std::string::npos, run.out.find(sjis("ファイルに書き込めませんでした.\n"))) << run.out;
    EXPECT_EQ(std::string::npos, run.out.find(sjis("保存しました.\n")));
    EXPECT_EQ(Old, box.read(target));
    int others = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(disk.path(""))) ++others;
    EXPECT_EQ(1, others);  // no scratch file left beside it
  }
}
