// tests/platform/file_lock_test.cpp - a writer leaves alone a file another process holds.
#include "platform/file_lock.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/file_replace.h"
#include "support/files.h"
#include "support/held_lock.h"

namespace {

bool isFree(const std::string& path) {
  const int fd = lockFile(path.c_str());
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

int entries(const std::string& dir) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++count;
  return count;
}

class RunHolds : public ::testing::Test {
 protected:
  void SetUp() override { releaseRunHolds(); }
  void TearDown() override { releaseRunHolds(); }
  TempDir dir;
};

}  // namespace

TEST_F(RunHolds, AReplacementOfAHeldFileIsRefusedBeforeAnythingIsMade) {
  const std::string target = dir.file("book.bse");
  writeFile(target, "old");
  HeldLock editor(target);
  ReplacementFile file;
  errno = 0;
  EXPECT_FALSE(file.begin(target.c_str()));
  EXPECT_EQ(EWOULDBLOCK, errno);
  EXPECT_FALSE(file.write("new", 3));
  EXPECT_FALSE(file.commit());
  EXPECT_EQ("old", readFile(target));
  EXPECT_EQ(1, entries(dir.path()));  // no scratch file beside it
}

TEST_F(RunHolds, TheLockIsHeldFromBeginToCommitOrAbandon) {
  const std::string target = dir.file("out.txt");
  writeFile(target, "old");
  {
    ReplacementFile file;
    ASSERT_TRUE(file.begin(target.c_str()));
    EXPECT_FALSE(isFree(target));
    ASSERT_TRUE(file.write("new", 3));
    ASSERT_TRUE(file.commit());
    EXPECT_TRUE(isFree(target));
    EXPECT_EQ("new", readFile(target));
    ASSERT_TRUE(file.begin(target.c_str()));
    EXPECT_FALSE(isFree(target));
    file.abandon();
    EXPECT_TRUE(isFree(target));
  }
}

TEST_F(RunHolds, NothingIsLeftHeldByAReplacementThatWentOutOfScope) {
  const std::string target = dir.file("out.txt");
  writeFile(target, "old");
  {
    ReplacementFile file;
    ASSERT_TRUE(file.begin(target.c_str()));
  }
  EXPECT_TRUE(isFree(target));
  EXPECT_EQ("old", readFile(target));
}

TEST_F(RunHolds, ARunHoldsItsNamesAndTheNewFilesThatTakeThem) {
  const std::string there = dir.file("there.txt"), absent = dir.file("absent.txt");
  writeFile(there, "old");
  ASSERT_TRUE(holdForRun(there.c_str()));
  ASSERT_TRUE(holdForRun(absent.c_str()));
  EXPECT_FALSE(isFree(there));
  for (const std::string& target : {there, absent}) {
    SCOPED_TRACE(target);
    ReplacementFile file;
    ASSERT_TRUE(file.begin(target.c_str()));  // the run's own hold is no second lock
    ASSERT_TRUE(file.write("new", 3));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ("new", readFile(target));
    EXPECT_FALSE(isFree(target));  // held still: a second run cannot take it after the commit
  }
  releaseRunHolds();
  EXPECT_TRUE(isFree(there));
  EXPECT_TRUE(isFree(absent));
}

TEST_F(RunHolds, ANameHeldAbsentThatAnotherRunGaveAFileIsNotReplaced) {
  const std::string target = dir.file("out.txt");
  ASSERT_TRUE(holdForRun(target.c_str()));
  ReplacementFile file;
  ASSERT_TRUE(file.begin(target.c_str()));
  ASSERT_TRUE(file.write("mine", 4));
  writeFile(target, "theirs");  // the other run put its file in place first
  errno = 0;
  EXPECT_FALSE(file.commit());
  EXPECT_EQ("theirs", readFile(target));
  EXPECT_EQ(1, entries(dir.path()));
  ReplacementFile again;
  EXPECT_FALSE(again.begin(target.c_str()));
  EXPECT_EQ(EWOULDBLOCK, errno);
  EXPECT_FALSE(holdForRun(target.c_str()));
}

TEST_F(RunHolds, ARunIsRefusedANameAnotherProcessHolds) {
  const std::string target = dir.file("book.bse");
  writeFile(target, "old");
  HeldLock editor(target);
  errno = 0;
  EXPECT_FALSE(holdForRun(target.c_str()));
  EXPECT_EQ(EWOULDBLOCK, errno);
  EXPECT_FALSE(isHeldForRun(target.c_str()));
}
