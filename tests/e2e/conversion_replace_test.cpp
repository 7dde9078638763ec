// tests/e2e/conversion_replace_test.cpp - "/N", "/NA", "/B" and "/R" put their output in place only whole.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/kill_runs.h"
#include "support/sandbox.h"
#include "support/sjis.h"
#include "support/small_disk.h"

namespace {

// Dot numbers, which need no table but the cell table: lines of ten cells each.
std::string notation(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += "1.12.14.145.15.124.1245.125.24.245./\r\n";
  return text;
}

// A BASE file of 32 cells and 22 lines a page, made by "/N" itself.
std::string baseFile(const Sandbox& box, int lines) {
  box.write("MAKE.TXT", notation(lines));
  EXPECT_EQ(0, box.run({"/N3222", "MAKE.TXT", "MAKE.BSE"}).status);
  return box.read("MAKE.BSE");
}

int entriesIn(const std::string& dir) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++count;
  return count;
}

}  // namespace

TEST(ConversionReplace, KilledAtAnyWriteLeavesTheOldFileOrTheWholeNewOne) {
  if (::access(StracePath, X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  Sandbox box;
  // Outputs of several buffers (64 KiB a write), and an old file that takes several to copy.
  box.write("IN.TXT", notation(12000));
  const std::string old = baseFile(box, 15000);
  ASSERT_GT(old.size(), 2u << 16);
  box.write("IN.BSE", old);
  const std::string tactiko = box.path("tactiko");
  const std::vector<Writer> runs = {
      {"/N", tactiko, {"/N", "IN.TXT", "OUT.BSE"}, "", {"OUT.BSE"}, old, false, {"pwrite64"}},
      {"/NA", tactiko, {"/NA", "IN.TXT", "OUT.BSE"}, "", {"OUT.BSE"}, old, false, {"pwrite64"}},
      {"/B", tactiko, {"/B", "IN.BSE", "OUT.BSE"}, "", {"OUT.BSE"}, OldOutput, false, {"pwrite64"}},
      {"/R", tactiko, {"/R", "IN.BSE", "OUT.TXT"}, "", {"OUT.TXT"}, OldOutput, false, {}},
  };
  for (const Writer& run : runs) expectOldOrNewAtEveryKill(box, run);
}

TEST(ConversionReplace, AFullDiskLeavesTheOldFileAndNoScratchFile) {
  SmallDisk disk(64);
  if (!disk.ok()) GTEST_SKIP() << "mounting a small disk needs root";
  Sandbox box;
  box.write("IN.TXT", notation(3000));
  const std::string old = baseFile(box, 500);
  box.write("IN.BSE", old);
  const std::string target = disk.path("OUT");
  for (const char* option : {"/N", "/NA", "/B", "/R"}) {
    SCOPED_TRACE(option);
    box.write(target, old);
    disk.fill("FILLER");
    const RunResult run = box.run({option, option[1] == 'R' ? "IN.BSE" : "IN.TXT", target});
    std::filesystem::remove(disk.path("FILLER"));
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.out.find(sjis("ファイルに書き込めませんでした. (" + target + ")\n"))) << run.out;
    EXPECT_EQ(old, box.read(target));
    EXPECT_EQ(1, entriesIn(disk.path("")));  // no scratch file left beside it
  }
}

TEST(ConversionReplace, AppendingKeepsEveryByteOfTheOldFile) {
  Sandbox box;
  // A lone CR and a NUL byte in the body, which a copy line by line would drop or cut at.
  const std::string body = std::string("AB\rCD\r\nE\0F\r\nGH\r\n", 16);
  const std::string old = std::string(504, ' ') + "00013222\r\n" + body;
  box.write("OUT.BSE", old);
  box.write("IN.TXT", notation(3));
  const RunResult run = box.run({"/NA", "IN.TXT", "OUT.BSE"});
  ASSERT_EQ(0, run.status) << run.out;
  EXPECT_NE(std::string::npos, run.out.find(sjis("追加で書き込みます.\n")));
  const std::string now = box.read("OUT.BSE");
  ASSERT_GT(now.size(), old.size());
  EXPECT_EQ(old.substr(0, 504), now.substr(0, 504));
  EXPECT_EQ(old.substr(508), now.substr(508, old.size() - 508));  // all but the page count
}

TEST(ConversionReplace, TheOldModeStaysAndADeviceIsWrittenInPlace) {
  Sandbox box;
  box.write("IN.TXT", notation(3));
  box.write("IN.BSE", baseFile(box, 3));
  for (const char* option : {"/N", "/NA", "/R"}) {
    SCOPED_TRACE(option);
    const char* input = option[1] == 'R' ? "IN.BSE" : "IN.TXT";
    box.write("OUT", box.read("IN.BSE"));
    ASSERT_EQ(0, ::chmod(box.path("OUT").c_str(), 0640));
    ASSERT_EQ(0, box.run({option, input, "OUT"}).status);
    struct stat info;
    ASSERT_EQ(0, ::stat(box.path("OUT").c_str(), &info));
    EXPECT_EQ(0640u, info.st_mode & 07777);
    const RunResult toDevice = box.run({option, input, "/dev/null"});
    EXPECT_EQ(0, toDevice.status) << toDevice.out;
    ASSERT_EQ(0, ::stat("/dev/null", &info));
    EXPECT_TRUE(S_ISCHR(info.st_mode));
  }
}
