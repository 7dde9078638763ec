// tests/pagefile/position_test.cpp - page, line and cell of an offset.
#include "pagefile/position.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "frame/run_state.h"
#include "support/files.h"

namespace {

struct Position {
  int page, line, cell;
  bool operator==(const Position&) const = default;
};

Position at(long offset) {
  positionFromOffset(offset);
  return {state.place.page, state.place.line, state.place.cell};
}

std::string lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "ABC\r\n";
  return text;
}

}  // namespace

TEST(PositionFromOffset, CountsCompleteLinesPagesAndTheUnfinishedLine) {
  const struct {
    std::string body;
    Position end;
  } cases[] = {
      {"", {0, 0, 0}},
      {lines(3), {0, 3, 0}},
      {lines(22), {1, 0, 0}},
      {lines(23), {1, 1, 0}},
      {lines(1) + "ABCDE", {0, 1, 5}},
      {std::string(600, 'A') + "\r\n", {0, 1, 0}},  // read in pieces, counted once
      {std::string(600, 'A'), {0, 0, 89}},          // the last piece of an unfinished line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.size());
    FixtureBrailleFile file(std::string(512, '0') + "\r\n" + c.body);
    EXPECT_EQ(c.end, at(state.brailleFile.length()));
    EXPECT_EQ(state.brailleFile.length(), state.brailleFile.tell());
  }
}

TEST(PositionFromOffset, OffsetsInsideALineCountThatWholeLine) {
  FixtureBrailleFile file(std::string(512, '0') + "\r\n" + lines(3));
  EXPECT_EQ((Position{0, 0, 0}), at(514));
  EXPECT_EQ((Position{0, 0, 0}), at(100));
  EXPECT_EQ((Position{0, 2, 0}), at(514 + 5 + 2));   // middle of the second line
  EXPECT_EQ((Position{0, 2, 0}), at(514 + 10));      // start of the third line
  EXPECT_EQ(514 + 10, state.brailleFile.tell());
}

TEST(PositionFromOffset, ClosedFileGivesTheOrigin) {
  state.place.page = state.place.line = state.place.cell = 5;
  EXPECT_EQ((Position{0, 0, 0}), at(1000));
}

namespace {

// The plain count: every piece read from the first body line.
Position slowCount(long offset, long* streamAfter) {
  Position p{0, 0, 0};
  TextStream& file = state.brailleFile;
  file.seek(514);
  char piece[512];
  while (file.tell() < offset) {
    const int length = file.readLine(piece, sizeof piece);
    if (length == 0) break;
    if (piece[length - 1] == '\n') {
      p.cell = 0;
      ++p.line;
    } else {
      p.cell = length;
    }
    if (p.line >= state.place.linesPerPage) {
      p.line = 0;
      ++p.page;
    }
  }
  *streamAfter = file.tell();
  return p;
}

std::string randomBody(std::mt19937& random) {
  static const std::string pieces[] = {"AB\r\n", "\r\n", std::string(700, 'x') + "\r\n", "CD", "\r",
                                       "\n", std::string(511, 'y') + "\n", "\x1A", std::string(3, '\0'),
                                       std::string(510, 'z') + "\r\n",    // one read: the CR is dropped
                                       std::string(511, 'w') + "\r\r\n"};  // two reads
  std::string body;
  const int count = static_cast<int>(random() % 60);
  for (int i = 0; i < count; ++i) {
    body += pieces[random() % 6 == 0 ? random() % std::size(pieces) : random() % 2];
  }
  return body;
}

}  // namespace

TEST(PositionFromOffset, KeptLineEndsGiveTheSameCountAsReadingEverythingAfterEdits) {
  std::mt19937 random(12345);
  for (int round = 0; round < 150; ++round) {
    resetRunState();
    state.place.linesPerPage = static_cast<std::int16_t>(1 + random() % 5);
    state.lineIndex.firstStride = 1 + static_cast<long>(random() % 3);  // checkpoints in small files too
    FixtureBrailleFile file(std::string(512, '0') + "\r\n" + randomBody(random));
    for (int step = 0; step < 12; ++step) {
      TextStream& stream = state.brailleFile;
      const long length = stream.length();
      switch (random() % 4) {  // change the file the ways the editor does
        case 0: stream.seek(length); stream.writeText("EF\n"); break;
        case 1: stream.seek(514 + static_cast<long>(random() % (length - 513))); stream.writeText("\t\t"); break;
        case 2: stream.truncate(514 + static_cast<long>(random() % (length - 513))); break;
        default: break;
      }
      stream.flush();
      const long offset = static_cast<long>(random() % (stream.length() + 40));
      SCOPED_TRACE(testing::Message() << "round " << round << " step " << step << " offset " << offset);
      long slowAfter = 0;
      const Position expected = slowCount(offset, &slowAfter);
      positionFromOffset(offset);
      EXPECT_EQ(expected, (Position{state.place.page, state.place.line, state.place.cell}));
      EXPECT_EQ(slowAfter, stream.tell());
    }
  }
}

TEST(PositionFromOffset, LinesAcrossTheScanChunksCountAsReadingEverything) {
  std::string body;
  while (body.size() < 65000) body += "ABCDEFG\r\n";
  body += std::string(300, 'x') + "\r" + std::string(300, 'y') + "\r\r\n" + "Z\r\n";  // crosses 64 KB
  body += std::string(700, 'q');
  state.place.linesPerPage = 7;
  FixtureBrailleFile file(std::string(512, '0') + "\r\n" + body);
  const long length = state.brailleFile.length();
  for (long offset : {length, length - 700, length - 703, 514L + 65536, 514L + 65000, length - 650}) {
    SCOPED_TRACE(offset);
    long slowAfter = 0;
    const Position expected = slowCount(offset, &slowAfter);
    positionFromOffset(offset);
    EXPECT_EQ(expected, (Position{state.place.page, state.place.line, state.place.cell}));
    EXPECT_EQ(slowAfter, state.brailleFile.tell());
  }
}

TEST(PositionFromOffset, ABoundedIndexThinsOutAndStillCountsExactly) {
  std::string body;
  for (int i = 0; i < 9000; ++i) body += i % 97 == 0 ? std::string(600, 'L') + "\r\n" : "AB\r\n";
  state.place.linesPerPage = 22;
  state.lineIndex.firstStride = 1;
  FixtureBrailleFile file(std::string(512, '0') + "\r\n" + body);
  const long length = state.brailleFile.length();
  positionFromOffset(length);
  EXPECT_LE(state.lineIndex.checkpoints.size(), 4096u);
  EXPECT_GT(state.lineIndex.stride, 1);
  std::mt19937 random(7);
  for (int i = 0; i < 200; ++i) {
    const long offset = 514 + static_cast<long>(random() % (length - 500));
    SCOPED_TRACE(offset);
    long slowAfter = 0;
    const Position expected = slowCount(offset, &slowAfter);
    positionFromOffset(offset);
    ASSERT_EQ(expected, (Position{state.place.page, state.place.line, state.place.cell}));
    ASSERT_EQ(slowAfter, state.brailleFile.tell());
  }
}
