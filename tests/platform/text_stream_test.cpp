// tests/platform/text_stream_test.cpp - DOS text mode over a POSIX file.
#include "platform/text_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "support/files.h"

namespace {

std::string readPieces(TextStream& stream, int limit) {
  std::string joined;
  char buf[64];
  while (stream.readLine(buf, limit) > 0) joined += std::string("[") + buf + "]";
  return joined;
}

}  // namespace

TEST(TextStream, LineEndsAreStoredAsCrLfAndOffsetsCountStoredBytes) {
  TempDir dir;
  TextStream stream;
  ASSERT_TRUE(stream.open(dir.file("a").c_str(), "w+"));
  stream.writeText("ab\ncd");
  EXPECT_EQ(6, stream.tell());
  EXPECT_EQ(6, stream.length());
  EXPECT_EQ("ab\r\ncd", readFile(dir.file("a")));
  stream.seek(0);
  char buf[16];
  EXPECT_EQ(3, stream.readLine(buf, sizeof buf));
  EXPECT_STREQ("ab\n", buf);
  EXPECT_EQ(4, stream.tell());
}

TEST(TextStream, ReadingDropsEveryCrAndStopsAtControlZ) {
  TempDir dir;
  writeFile(dir.file("a"), std::string("a\rb\r\nc\x1A" "d\n"));
  TextStream stream;
  ASSERT_TRUE(stream.open(dir.file("a").c_str(), "r"));
  EXPECT_EQ("[ab\n][c]", readPieces(stream, 64));
  EXPECT_EQ(6, stream.tell());  // stands on the 0x1A, which every later read meets again
  char buf[4];
  EXPECT_EQ(0, stream.readLine(buf, sizeof buf));
}

TEST(TextStream, LongLinesComeInPiecesOfLimitLessOne) {
  TempDir dir;
  writeFile(dir.file("a"), "abcdefg\r\nhi");
  TextStream stream;
  ASSERT_TRUE(stream.open(dir.file("a").c_str(), "r"));
  EXPECT_EQ("[abc][def][g\n][hi]", readPieces(stream, 4));
}

TEST(TextStream, TruncateCutsTheFileButKeepsThePosition) {
  TempDir dir;
  writeFile(dir.file("a"), "abcdef");
  TextStream stream;
  ASSERT_TRUE(stream.open(dir.file("a").c_str(), "r+"));
  stream.seek(5);
  ASSERT_TRUE(stream.truncate(2));
  EXPECT_EQ(5, stream.tell());
  EXPECT_EQ(2, stream.length());
  EXPECT_EQ("ab", readFile(dir.file("a")));
}

TEST(TextStream, OverwriteInsideTheFileAfterReading) {
  TempDir dir;
  writeFile(dir.file("a"), "one\r\ntwo\r\n");
  TextStream stream;
  ASSERT_TRUE(stream.open(dir.file("a").c_str(), "r+"));
  char buf[16];
  stream.readLine(buf, sizeof buf);
  stream.writeText("TW");  // writes where the read stopped
  stream.readLine(buf, sizeof buf);
  EXPECT_STREQ("o\n", buf);
  stream.flush();
  EXPECT_EQ("one\r\nTWo\r\n", readFile(dir.file("a")));
}

TEST(TextStream, ModesDecideCreationTruncationAndWhatIsAllowed) {
  TempDir dir;
  TextStream stream;
  EXPECT_FALSE(stream.open(dir.file("missing").c_str(), "r"));
  EXPECT_FALSE(stream.open(dir.file("missing").c_str(), "r+"));
  EXPECT_FALSE(stream.open(dir.path().c_str(), "r"));  // a directory is no file
  writeFile(dir.file("a"), "keep");
  ASSERT_TRUE(stream.open(dir.file("a").c_str(), "r+"));
  EXPECT_EQ(4, stream.length());
  ASSERT_TRUE(stream.open(dir.file("a").c_str(), "r"));
  EXPECT_FALSE(stream.writeText("x"));
  EXPECT_TRUE(stream.hasError());
  ASSERT_TRUE(stream.open(dir.file("a").c_str(), "w"));
  EXPECT_FALSE(stream.hasError());
  EXPECT_EQ(0, stream.length());
  char buf[8];
  EXPECT_EQ(0, stream.readLine(buf, sizeof buf));
}

TEST(TextStream, AFailedWriteSticksUntilClose) {
  TextStream stream;
  ASSERT_TRUE(stream.open("/dev/full", "w"));
  stream.writeText("data\n");
  EXPECT_FALSE(stream.flush());
  EXPECT_TRUE(stream.hasError());
  EXPECT_FALSE(stream.writeText("more"));
}

TEST(TextStream, FlushAllAndCloseAllReachEveryOpenStream) {
  TempDir dir;
  TextStream first, second;
  ASSERT_TRUE(first.open(dir.file("1").c_str(), "w"));
  ASSERT_TRUE(second.open(dir.file("2").c_str(), "w"));
  first.writeText("a\n");
  second.writeText("b");
  flushAllStreams();
  EXPECT_EQ("a\r\n", readFile(dir.file("1")));
  EXPECT_EQ("b", readFile(dir.file("2")));
  second.writeText("c");
  closeAllStreams();
  EXPECT_FALSE(first.isOpen());
  EXPECT_FALSE(second.isOpen());
  EXPECT_EQ("bc", readFile(dir.file("2")));
}
