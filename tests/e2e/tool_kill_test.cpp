// tests/e2e/tool_kill_test.cpp - a program killed at any write, or out of disk, leaves each output old or new, never cut.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "support/kill_runs.h"
#include "support/sandbox.h"
#include "support/sjis.h"
#include "support/small_disk.h"

namespace {

// Runs the converters and the editor's V and B saves while they are killed or out of disk space,
// and checks that each output is still whole afterwards. The first test fills a table of Writer
// entries, each with a command line, its standard input and the outputs to watch, and gives them
// in turn to expectOldOrNewAtEveryKill. Some entries read files made by earlier steps, so those
// steps must succeed first. The second test saves onto a full small disk, where only the old
// contents may remain.
constexpr char UniDic[] = "/var/lib/mecab/dic/unidic";
std::string tool(const std::string& name) { return (std::filesystem::path(TACTIKO_EXE).parent_path() / name).string(); }

// A page counts 22 body lines: pages(3) makes 66, of which 22 are "AB CD EF" and 44 "GH IJ".
std::string pages(int count) {
  std::string body;
  for (int i = 0; i < count * 22; ++i) body += (i % 3 == 0 ? "AB CD EF\r\n" : "GH IJ\r\n");
  return std::string(504, ' ') + "000" + std::to_string(count) + "3222\r\n" + body;  // count below 10
}

}  // namespace

TEST(ToolKills, EveryWriterKilledAtAnyWriteLeavesTheOldFileOrTheNewOne) {
  if (::access(StracePath, X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  Sandbox box;
  box.write("IN.BSE", pages(3));
  // The two import entries read IN.BRF and IN.PEF, so both exports have to finish before the table
  // is run.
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
  // The kana entries need both the program and its dictionary; without them the other writers are
  // still tried.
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
  // The kill runs may have stopped at any point, so one undisturbed run writes the page file and
  // record afresh as a matching pair for the layout.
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
    box.write(target, OldOutput);
    // The old output goes in before the filler, while there is still room for it.
    disk.fill("FILLER");
    const RunResult run = box.run({"BOOK.BSE"}, std::string(letter) + "\n" + target + "\n");
    // With the filler gone, SAVED alone should be counted below, and the next letter's round has
    // room to write its old output.
    std::filesystem::remove(disk.path("FILLER"));
    EXPECT_NE(std::string::npos, run.out.find(sjis("ファイルに書き込めませんでした.\n"))) << run.out;
    EXPECT_EQ(std::string::npos, run.out.find(sjis("保存しました.\n")));
    EXPECT_EQ(OldOutput, box.read(target));
    int others = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(disk.path(""))) ++others;
    EXPECT_EQ(1, others);  // no scratch file left beside it
  }
}
