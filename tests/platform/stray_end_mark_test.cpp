// tests/platform/stray_end_mark_test.cpp - a text stream passing over a 0x1A that has more
// bytes behind it, and stopping at one that ends the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_stream.h"
#include "support/files.h"

namespace {

struct Read {
  std::vector<std::string> lines;  // each readLine, "\n" kept
  std::vector<long> marks;         // the stray marks taken after each
};

Read readAll(const std::string& bytes, bool pass) {
  TempDir dir;
  writeFile(dir.file("f"), bytes);
  TextStream stream;
  EXPECT_TRUE(stream.open(dir.file("f").c_str(), "r"));
  if (pass) stream.passStrayEndMarks();
  Read read;
  char buf[1024];
  while (stream.readLine(buf, sizeof buf) > 0) {
    read.lines.push_back(buf);
    read.marks.push_back(stream.takeStrayEndMarks());
  }
  EXPECT_EQ(0, stream.takeStrayEndMarks());
  return read;
}

}  // namespace

TEST(StrayEndMark, PassedOverInsideAndCountedWithTheLineThatHeldIt) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
    std::vector<long> marks;
  };
  const std::vector<Case> cases = {
      {"inside a line", "AB\r\nC\x1A" "D\r\nEF\r\n", {"AB\n", "CD\n", "EF\n"}, {0, 1, 0}},
      {"at the start of a line", "AB\r\n\x1A\x1A" "CD\r\n", {"AB\n", "CD\n"}, {0, 2}},
      {"before a line end", "AB\x1A\r\nCD", {"AB\n", "CD"}, {1, 0}},
      {"the end mark after the last line", "AB\r\n\x1A", {"AB\n"}, {0}},
      {"a run of end marks", "AB\r\nCD\x1A\x1A\x1A", {"AB\n", "CD"}, {0, 0}},
      {"a line end behind the mark", "AB\r\n\x1A\r\n", {"AB\n", "\n"}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = readAll(c.bytes, true);
    EXPECT_EQ(c.lines, read.lines);
    EXPECT_EQ(c.marks, read.marks);
  }
}

TEST(StrayEndMark, WithoutBeingAskedTheFirstMarkStillEndsTheFile) {
  const Read read = readAll("AB\r\nC\x1A" "D\r\nEF\r\n", false);
  EXPECT_EQ((std::vector<std::string>{"AB\n", "C"}), read.lines);
}

// The marks and what follows them are split over the stream's 64 KiB reads.
TEST(StrayEndMark, ARunAcrossTheReadBufferIsPassedOverWhole) {
  const std::size_t before = (1 << 16) - 2;
  std::string bytes;
  while (bytes.size() + 32 < before) bytes += std::string(30, 'A') + "\r\n";
  bytes += std::string(before - bytes.size(), 'B');
  bytes += "\x1A\x1A\x1A\x1A" "C\r\n";
  const Read read = readAll(bytes, true);
  ASSERT_FALSE(read.lines.empty());
  long marks = 0;
  for (long m : read.marks) marks += m;
  EXPECT_EQ(4, marks);
  std::string joined;
  for (const std::string& line : read.lines) joined += line;
  std::string expected;
  for (char c : bytes) {
    if (c != '\r' && c != '\x1A') expected += c;
  }
  EXPECT_EQ(expected, joined);
  EXPECT_EQ("C\n", read.lines.back().substr(read.lines.back().size() - 2));
}

// Only the end marks at the end of a buffer: the file ends there, with no mark counted.
TEST(StrayEndMark, EndMarksFillingTheLastReadEndTheFile) {
  std::string bytes(30, 'A');
  bytes += "\r\n";
  bytes += std::string((1 << 16) + 10, '\x1A');
  const Read read = readAll(bytes, true);
  EXPECT_EQ((std::vector<std::string>{std::string(30, 'A') + "\n"}), read.lines);
  EXPECT_EQ((std::vector<long>{0}), read.marks);
}
