// tests/platform/state_file_test.cpp - state files are never read or written through a link, a FIFO or a device.
#include "platform/state_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/file_replace.h"
#include "platform/open_guard.h"
#include "support/files.h"

namespace {

bool isLinkAt(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The state file's name, and the file a link planted in its place points to.
std::string plantedName, plantedTarget;

void plantLink() {
  ::unlink(plantedName.c_str());
  ::symlink(plantedTarget.c_str(), plantedName.c_str());
}

// Plants the link once the name has been looked at, as another user racing the program would.
bool plantAtOpen(const char* path, const char* mode) {
  if (plantedName == path && mode[0] == 'w' && !isLinkAt(plantedName)) plantLink();
  return true;
}

void plantBeforeRename(const std::string&) { plantLink(); }

ino_t inodeOf(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

}  // namespace

TEST(StateFile, LinksFifosAndDirectoriesAreRefusedAndLeftAlone) {
  TempDir dir;
  writeFile(dir.file("target"), "keep me");
  ASSERT_EQ(0, ::symlink(dir.file("target").c_str(), dir.file("link").c_str()));
  ASSERT_EQ(0, ::symlink(dir.file("none").c_str(), dir.file("dangling").c_str()));
  ASSERT_EQ(0, ::mkfifo(dir.file("fifo").c_str(), 0600));
  ASSERT_EQ(0, ::mkdir(dir.file("dir").c_str(), 0700));
  const struct {
    const char* name;
    StateFileStatus status;
  } cases[] = {
      {"link", StateFileStatus::Link},
      {"dangling", StateFileStatus::Link},
      {"fifo", StateFileStatus::NotRegular},  // never waited on
      {"dir", StateFileStatus::NotRegular},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = "old";
    EXPECT_EQ(c.status, readStateFile(dir.file(c.name).c_str(), bytes, 100));
    EXPECT_EQ("", bytes);
    const ino_t before = inodeOf(dir.file(c.name));
    EXPECT_EQ(c.status, writeStateFile(dir.file(c.name).c_str(), "new"));
    EXPECT_EQ(before, inodeOf(dir.file(c.name)));
  }
  EXPECT_EQ("keep me", readFile(dir.file("target")));
  EXPECT_FALSE(fileExists(dir.file("none")));
}

TEST(StateFile, ARegularFileIsReadUpToItsLimitAndReplacedWhole) {
  TempDir dir;
  std::string bytes;
  EXPECT_EQ(StateFileStatus::Missing, readStateFile(dir.file("LOG.DAT").c_str(), bytes, 100));
  EXPECT_EQ(StateFileStatus::Done, writeStateFile(dir.file("LOG.DAT").c_str(), "/books/a.bse", 0600));
  struct stat info;
  ASSERT_EQ(0, ::stat(dir.file("LOG.DAT").c_str(), &info));
  EXPECT_EQ(0600u, info.st_mode & 0777u);
  EXPECT_EQ(StateFileStatus::Done, readStateFile(dir.file("LOG.DAT").c_str(), bytes, 7));
  EXPECT_EQ("/books/", bytes);
  // A second name for the file (a hard link) keeps the old contents: the name gets a new file.
  ASSERT_EQ(0, ::link(dir.file("LOG.DAT").c_str(), dir.file("other").c_str()));
  EXPECT_EQ(StateFileStatus::Done, writeStateFile(dir.file("LOG.DAT").c_str(), "/books/b.bse"));
  EXPECT_EQ("/books/b.bse", readFile(dir.file("LOG.DAT")));
  EXPECT_EQ("/books/a.bse", readFile(dir.file("other")));
  ASSERT_EQ(0, ::stat(dir.file("LOG.DAT").c_str(), &info));
  EXPECT_EQ(0600u, info.st_mode & 0777u);  // the old file's mode is kept
}

TEST(StateFile, ALinkPlantedWhileItIsWrittenIsNeverFollowed) {
  TempDir dir;
  plantedName = dir.file("LOG.DAT");
  plantedTarget = dir.file("victim");
  writeFile(plantedTarget, "keep me");
  // Planted after the look at the name, before the replacement takes it: refused.
  writeFile(plantedName, "old");
  setOpenGuard(plantAtOpen);
  EXPECT_EQ(StateFileStatus::Link, writeStateFile(plantedName.c_str(), "new"));
  setOpenGuard(nullptr);
  EXPECT_TRUE(isLinkAt(plantedName));
  EXPECT_EQ("keep me", readFile(plantedTarget));
  // Planted while the new file is written: the link itself is replaced.
  ::unlink(plantedName.c_str());
  writeFile(plantedName, "old");
  beforeScratchRename = plantBeforeRename;
  EXPECT_EQ(StateFileStatus::Done, writeStateFile(plantedName.c_str(), "new"));
  beforeScratchRename = nullptr;
  EXPECT_FALSE(isLinkAt(plantedName));
  EXPECT_EQ("new", readFile(plantedName));
  EXPECT_EQ("keep me", readFile(plantedTarget));
}
