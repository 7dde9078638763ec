// tests/e2e/tool_output_safety_test.cpp - a tool's output that is a device, a pipe or a
// link to one is written where it is and never removed, whether the write fails or not.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/sandbox.h"

namespace {

std::string toolPath(const char* name) {
  return (std::filesystem::path(TACTIKO_EXE).parent_path() / name).string();
}

const std::string Book = baseHeader(1, 32, 3) + "AB\r\nCD\r\n";

struct ToolRun {
  const char* tool;
  std::vector<std::string> args;  // "OUT" stands for the output's name
};

const ToolRun Runs[] = {
    {"tactiko-brf", {"export", "IN.BSE", "OUT"}},
    {"tactiko-brf", {"export", "--pef", "IN.BSE", "OUT"}},
    {"tactiko-layout", {"IN.BSE", "OUT", "3218"}},
};

RunResult runWithOutput(const TempDir& dir, const ToolRun& run, const std::string& output) {
  std::vector<std::string> args = run.args;
  for (std::string& arg : args) {
    if (arg == "OUT") arg = output;
  }
  return runProgramIn(dir.path(), toolPath(run.tool), args);
}

mode_t typeOf(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

}  // namespace

// A full device: the write fails, the tool says so with status 1, and neither the device
// nor a link to it is removed (as root a device node of the test's own stands for
// /dev/full, so that a fault could not remove the machine's).
TEST(ToolOutputSafety, AFailedWriteToADeviceOrALinkToOneRemovesNeither) {
  for (const ToolRun& run : Runs) {
    SCOPED_TRACE(std::string(run.tool) + " " + run.args[0]);
    TempDir dir;
    writeFile(dir.file("IN.BSE"), Book);
    std::string device = "/dev/full";
    if (::geteuid() == 0) {
      device = dir.file("FULL");
      ASSERT_EQ(0, ::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 7)));
    }
    ASSERT_EQ(0, ::symlink(device.c_str(), dir.file("LINK").c_str()));
    for (const std::string& output : {device, std::string("LINK")}) {
      SCOPED_TRACE(output);
      const RunResult result = runWithOutput(dir, run, output);
      EXPECT_EQ(1, result.status) << result.out << result.err;
      EXPECT_EQ(S_IFCHR, typeOf(device));
      EXPECT_EQ(S_IFLNK, typeOf(dir.file("LINK")));
    }
  }
}

// A link to a pipe: the bytes go down the pipe, and the pipe and the link stay what they
// were (a replacement would have put a regular file in the link's place). A tool that
// reads back what it wrote refuses a pipe instead of waiting on it for ever.
TEST(ToolOutputSafety, ALinkToAPipeIsWrittenThroughOrRefusedAndKept) {
  for (const ToolRun& run : Runs) {
    const bool readsBack = std::string(run.tool) == "tactiko-layout";
    SCOPED_TRACE(std::string(run.tool) + " " + run.args[0]);
    TempDir dir;
    writeFile(dir.file("IN.BSE"), Book);
    ASSERT_EQ(0, ::mkfifo(dir.file("PIPE").c_str(), 0600));
    ASSERT_EQ(0, ::symlink("PIPE", dir.file("LINK").c_str()));
    std::string received;
    std::atomic<bool> readerDone{false};
    std::thread reader([&] {
      const int fd = ::open(dir.file("PIPE").c_str(), O_RDONLY);
      char buf[4096];
      for (ssize_t got; (got = ::read(fd, buf, sizeof buf)) > 0;) received.append(buf, static_cast<std::size_t>(got));
      ::close(fd);
      readerDone = true;
    });
    const RunResult result = runWithOutput(dir, run, "LINK");
    // A tool that refused the pipe never opened it: the reader is let go by a writer of
    // the test's own.
    while (!readerDone) {
      const int writer = ::open(dir.file("PIPE").c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) {
        ::close(writer);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    reader.join();
    EXPECT_EQ(readsBack ? 1 : 0, result.status) << result.out << result.err;
    EXPECT_EQ(readsBack, received.empty());
    EXPECT_EQ(S_IFIFO, typeOf(dir.file("PIPE")));
    EXPECT_EQ(S_IFLNK, typeOf(dir.file("LINK")));
  }
}

// The scratch name swapped for a link before the rename: the tool says so, ends with
// status 1, and neither its old output nor the file linked to changes.
TEST(ToolOutputSafety, AToolWhoseScratchIsSwappedForALinkPutsNothingInPlace) {
  TempDir dir;
  writeFile(dir.file("IN.BSE"), Book);
  writeFile(dir.file("OUT.BRF"), "old");
  writeFile(dir.file("SECRET"), "theirs");
  ::chmod(dir.file("SECRET").c_str(), 0600);
  const RunResult run =
      runProgramIn(dir.path(), toolPath("tactiko-brf"), {"export", "IN.BSE", "OUT.BRF"}, "",
                   {"LD_PRELOAD=" SCRATCH_SWAP_LIB, "SCRATCH_SWAP_OF=OUT.BRF", "SCRATCH_SWAP_TO=" + dir.file("SECRET"),
                    "ASAN_OPTIONS=verify_asan_link_order=0"});
  EXPECT_EQ(1, run.status);
  EXPECT_NE(std::string::npos, run.err.find("OUT.BRF: the scratch file was replaced by another file")) << run.err;
  EXPECT_EQ("old", readFile(dir.file("OUT.BRF")));
  EXPECT_EQ(S_IFREG, typeOf(dir.file("OUT.BRF")));
  EXPECT_EQ("theirs", readFile(dir.file("SECRET")));
  struct stat info;
  ASSERT_EQ(0, ::stat(dir.file("SECRET").c_str(), &info));
  EXPECT_EQ(0600u, info.st_mode & 07777);
}

// A writer that reads its output back, given a pipe no one reads yet: refused at once
// with status 1, never waiting on the pipe for a reader that is not coming.
TEST(ToolOutputSafety, AWriterThatReadsBackRefusesAPipeWithNoReaderAtOnce) {
  const ToolRun readers[] = {
      {"tactiko-layout", {"IN.BSE", "OUT", "3218"}},
      {"tactiko", {"/N", "IN.TXT", "OUT"}},
      {"tactiko", {"/B", "IN.TXT", "OUT"}},
  };
  for (const ToolRun& run : readers) {
    SCOPED_TRACE(std::string(run.tool) + " " + run.args[0]);
    TempDir dir;
    writeFile(dir.file("IN.BSE"), Book);
    writeFile(dir.file("IN.TXT"), "AB\r\n");
    ASSERT_EQ(0, ::mkfifo(dir.file("PIPE").c_str(), 0600));
    const auto start = std::chrono::steady_clock::now();
    const RunResult result = runWithOutput(dir, run, "PIPE");
    EXPECT_EQ(1, result.status) << result.out << result.err;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(S_IFIFO, typeOf(dir.file("PIPE")));
  }
}
