// tests/platform/scratch_file_test.cpp - the scratch file of a replacement is reached only
// through its descriptor; the scratch files a killed run left are found and removed.
#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_stream.h"
#include "support/files.h"

namespace {

// What the hook puts under the scratch name between the last write and the rename.
std::string swapTo;
bool swapAsLink = true;

void swapScratchName(const std::string& scratch) {
  ::unlink(scratch.c_str());
  if (swapAsLink) {
    ASSERT_EQ(0, ::symlink(swapTo.c_str(), scratch.c_str()));
  } else {
    ASSERT_EQ(0, ::link(swapTo.c_str(), scratch.c_str()));
  }
}

// Sets the hook for one scope; no other test sees it.
class SwapBeforeRename {
 public:
  SwapBeforeRename(const std::string& to, bool asLink) {
    swapTo = to;
    swapAsLink = asLink;
    beforeScratchRename = swapScratchName;
  }
  ~SwapBeforeRename() { beforeScratchRename = nullptr; }
};

mode_t modeOf(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

void setAge(const std::string& path, time_t secondsAgo) {
  const timespec times[2] = {{::time(nullptr) - secondsAgo, 0}, {::time(nullptr) - secondsAgo, 0}};
  ASSERT_EQ(0, ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW));
}

}  // namespace

// Another user swaps the scratch name for a link (or a file of theirs) at the last moment,
// after the name was checked and before the rename: the file swapped in keeps its mode,
// owner and bytes, the target is the old file still, and the failure says the name was
// taken. (A swap before the check is the end-to-end test's.)
TEST(ScratchFile, ANameSwappedBeforeTheRenameIsNeitherChangedNorPutInPlace) {
  for (const bool asLink : {true, false}) {
    SCOPED_TRACE(asLink ? "a symbolic link" : "a hard link to another file");
    TempDir dir;
    const std::string target = dir.file("BOOK.BSE");
    const std::string secret = dir.file("secret");
    writeFile(target, "old");
    ::chmod(target.c_str(), 0666);
    writeFile(secret, "root only");
    ::chmod(secret.c_str(), 0600);
    ReplacementFile file;
    ASSERT_TRUE(file.begin(target.c_str()));
    ASSERT_TRUE(file.write("new"));
    {
      SwapBeforeRename swap(secret, asLink);
      EXPECT_FALSE(file.commit());
    }
    EXPECT_TRUE(file.nameTaken());
    EXPECT_EQ("old", readFile(target));
    EXPECT_TRUE(S_ISREG(modeOf(target)));
    EXPECT_EQ("root only", readFile(secret));
    EXPECT_EQ(0600u, modeOf(secret) & 07777);
    // What was put under the scratch name is not ours: it stays.
    EXPECT_EQ(3u, namesIn(dir.path()).size());
  }
}

// The same through a scratch file used by a stream, as the editor's saves use it.
TEST(ScratchFile, AStreamOnTheDescriptorWritesTheFileThatIsPutInPlace) {
  TempDir dir;
  const std::string target = dir.file("BOOK.BSE");
  writeFile(target, "old");
  ScratchFile scratch;
  ASSERT_TRUE(scratch.create(target.c_str()));
  EXPECT_EQ(0u, scratch.path().rfind(std::filesystem::canonical(dir.path()).string() + "/.BOOK.BSE.", 0))
      << scratch.path();
  TextStream stream;
  ASSERT_TRUE(stream.adopt(scratch.descriptor(), "r+"));
  ASSERT_TRUE(stream.writeText("AB\n"));
  ASSERT_TRUE(stream.flush());
  ASSERT_TRUE(scratch.putInPlace());
  EXPECT_FALSE(scratch.nameTaken());
  EXPECT_EQ("AB\r\n", readFile(target));
  EXPECT_TRUE(stream.isFile(target.c_str()));
  // The stream's copy keeps the lock once the scratch object is gone.
  scratch.remove();
  const int other = ::open(target.c_str(), O_RDONLY);
  EXPECT_NE(0, ::flock(other, LOCK_EX | LOCK_NB));
  ::close(other);
  EXPECT_EQ(std::vector<std::string>{"BOOK.BSE"}, namesIn(dir.path()));
}

// The scratch name is never one that is there already, a link included.
TEST(ScratchFile, ItIsCreatedNewAndOnlyRemovedWhileItIsStillOurs) {
  TempDir dir;
  const std::string target = dir.file("BOOK.BSE");
  writeFile(target, "old");
  ScratchFile scratch;
  ASSERT_TRUE(scratch.create(target.c_str()));
  EXPECT_EQ(0600u, modeOf(scratch.path()) & 0777);
  const std::string name = scratch.path();
  ::unlink(name.c_str());
  writeFile(name, "someone else's");
  scratch.remove();
  EXPECT_EQ("someone else's", readFile(name));
}

// A replacement gives the new file the old one's owner and every mode bit, set-id bits
// included (a change of owner clears them, so the bits must come after it).
TEST(ScratchFile, TheReplacementKeepsTheOwnerAndTheModeOfTheOldFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  TempDir dir;
  const std::string target = dir.file("BOOK.BSE");
  writeFile(target, "old");
  ASSERT_EQ(0, ::chown(target.c_str(), 65534, 65534));
  ASSERT_EQ(0, ::chmod(target.c_str(), 02750));
  ReplacementFile file;
  ASSERT_TRUE(file.begin(target.c_str()));
  ASSERT_TRUE(file.write("new"));
  ASSERT_TRUE(file.commit());
  struct stat info;
  ASSERT_EQ(0, ::stat(target.c_str(), &info));
  EXPECT_EQ(65534u, info.st_uid);
  EXPECT_EQ(65534u, info.st_gid);
  EXPECT_EQ(02750u, info.st_mode & 07777);
  EXPECT_EQ("new", readFile(target));
}

// Only a scratch file of the target, a regular file of this user's, last changed before
// the run began and held by no lock, is taken for one a killed run left.
TEST(StaleScratch, OnlyAnOldUnlockedScratchFileOfTheTargetOfThisUserIsRemoved) {
  TempDir dir;
  const std::string target = dir.file("BOOK.BSE");
  writeFile(target, "old");
  const std::string stale = std::filesystem::canonical(dir.path()).string() + "/.BOOK.BSE.a1B2c3";
  for (const char* name : {".BOOK.BSE.a1B2c3", ".BOOK.BSE.short", ".BOOK.BSE.toolong1", ".OTHER.BSE.a1B2c3",
                           "BOOK.BSE.a1B2c3", ".BOOK.BSE.a-B2c3", ".BOOK.BSE.Recent", ".BOOK.BSE.Locked"}) {
    writeFile(dir.file(name), "left");
    if (std::string(name) != ".BOOK.BSE.Recent") setAge(dir.file(name), 3600);
  }
  const int locked = ::open(dir.file(".BOOK.BSE.Locked").c_str(), O_RDONLY);
  ASSERT_EQ(0, ::flock(locked, LOCK_EX));
  // A link and a pipe under the pattern are not files of ours: kept, and not waited on.
  writeFile(dir.file("elsewhere"), "theirs");
  ASSERT_EQ(0, ::symlink("elsewhere", dir.file(".BOOK.BSE.Link01").c_str()));
  setAge(dir.file(".BOOK.BSE.Link01"), 3600);
  ASSERT_EQ(0, ::mkfifo(dir.file(".BOOK.BSE.Fifo01").c_str(), 0600));
  setAge(dir.file(".BOOK.BSE.Fifo01"), 3600);
  // A scratch file in use, however old its time says it is, holds its lock.
  ScratchFile live;
  ASSERT_TRUE(live.create(target.c_str()));
  setAge(live.path(), 3600);
  if (::geteuid() == 0) {
    writeFile(dir.file(".BOOK.BSE.Theirs"), "theirs");
    ASSERT_EQ(0, ::chown(dir.file(".BOOK.BSE.Theirs").c_str(), 65534, 65534));
    setAge(dir.file(".BOOK.BSE.Theirs"), 3600);
  }
  const std::vector<std::string> before = namesIn(dir.path());

  timespec start{};
  ::clock_gettime(CLOCK_REALTIME, &start);
  start.tv_sec -= 60;  // the run began a minute ago: ".Recent" is its own
  EXPECT_EQ(std::vector<std::string>{stale}, removeStaleScratchFiles(target.c_str(), start));
  ::close(locked);

  std::vector<std::string> expected = before;
  expected.erase(std::find(expected.begin(), expected.end(), ".BOOK.BSE.a1B2c3"));
  EXPECT_EQ(expected, namesIn(dir.path()));
  EXPECT_EQ("theirs", readFile(dir.file("elsewhere")));
  EXPECT_EQ("old", readFile(target));
}

// The directory searched is the target's, whatever the working directory and however the
// target is named (through a link: the file it names).
TEST(StaleScratch, TheScratchFilesAreLookedForBesideTheFileALinkNames) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("books"));
  writeFile(dir.file("books/BOOK.BSE"), "old");
  ASSERT_EQ(0, ::symlink("books/BOOK.BSE", dir.file("LINK").c_str()));
  writeFile(dir.file("books/.BOOK.BSE.zzzzzz"), "left");
  setAge(dir.file("books/.BOOK.BSE.zzzzzz"), 3600);
  EXPECT_EQ(std::vector<std::string>{std::filesystem::canonical(dir.file("books")).string() + "/.BOOK.BSE.zzzzzz"},
            removeStaleScratchFiles(dir.file("LINK").c_str(), programStartTime()));
  EXPECT_FALSE(fileExists(dir.file("books/.BOOK.BSE.zzzzzz")));
}
