// tests/platform/file_replace_test.cpp - an output file appears whole or not at all.
#include "platform/file_replace.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/small_disk.h"

namespace {

// Names in dir other than the given one: a scratch file left behind shows here.
int othersIn(const std::string& dir, const std::string& name) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) count += entry.path().filename() != name;
  return count;
}

}  // namespace

TEST(ReplacementFile, TheTargetChangesOnlyAtTheCommit) {
  TempDir dir;
  const std::string target = dir.file("out.txt");
  writeFile(target, "old");
  ::chmod(target.c_str(), 0640);
  ReplacementFile file;
  ASSERT_TRUE(file.begin(target.c_str()));
  ASSERT_TRUE(file.write(std::string(200000, 'n')));  // past the buffer: bytes are on disk already
  EXPECT_EQ("old", readFile(target));
  ASSERT_TRUE(file.commit());
  EXPECT_EQ(std::string(200000, 'n'), readFile(target));
  struct stat info;
  ASSERT_EQ(0, ::stat(target.c_str(), &info));
  EXPECT_EQ(0640u, info.st_mode & 0777);
  EXPECT_EQ(0, othersIn(dir.path(), "out.txt"));
}

TEST(ReplacementFile, ANewFileGetsTheModeOpenWouldGiveIt) {
  TempDir dir;
  const std::string target = dir.file("new.txt");
  const mode_t old = ::umask(022);
  ReplacementFile file;
  ASSERT_TRUE(file.begin(target.c_str()));
  EXPECT_FALSE(fileExists(target));
  ASSERT_TRUE(file.write("abc", 3));
  ASSERT_TRUE(file.commit());
  ::umask(old);
  struct stat info;
  ASSERT_EQ(0, ::stat(target.c_str(), &info));
  EXPECT_EQ(0644u, info.st_mode & 0777);
  EXPECT_EQ("abc", readFile(target));
}

TEST(ReplacementFile, AnAbandonedOrKilledRunLeavesTheOldFile) {
  TempDir dir;
  const std::string target = dir.file("out.txt");
  writeFile(target, "old");
  {
    ReplacementFile file;
    ASSERT_TRUE(file.begin(target.c_str()));
    file.write(std::string(100000, 'x'));
  }  // never committed
  EXPECT_EQ("old", readFile(target));
  EXPECT_EQ(0, othersIn(dir.path(), "out.txt"));
  const pid_t child = ::fork();
  if (child == 0) {
    ReplacementFile file;
    if (!file.begin(target.c_str())) ::_exit(2);
    file.write(std::string(100000, 'x'));
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ("old", readFile(target));  // a scratch file may stay; the target is whole
}

TEST(ReplacementFile, AFullDiskLeavesTheOldFileAndNoScratch) {
  SmallDisk disk(64);
  if (!disk.ok()) GTEST_SKIP() << "mounting a small disk needs root";
  const std::string target = disk.path("out.txt");
  writeFile(target, "old");
  ReplacementFile file;
  ASSERT_TRUE(file.begin(target.c_str()));
  file.write(std::string(200000, 'x'));
  EXPECT_FALSE(file.commit());
  EXPECT_EQ("old", readFile(target));
  EXPECT_EQ(0, othersIn(disk.path(""), "out.txt"));
}

TEST(ReplacementFile, ADeviceIsWrittenInPlaceADirectoryNotAtAll) {
  ReplacementFile device;
  ASSERT_TRUE(device.begin("/dev/null"));
  EXPECT_TRUE(device.write("abc", 3));
  EXPECT_TRUE(device.commit());
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  TempDir dir;
  ReplacementFile file;
  EXPECT_FALSE(file.begin(dir.path().c_str()));
  EXPECT_EQ(0, othersIn(dir.path(), ""));
}
