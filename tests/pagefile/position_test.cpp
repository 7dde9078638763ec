// tests/pagefile/position_test.cpp - page, line and cell of an offset.
#include "pagefile/position.h"

#include <gtest/gtest.h>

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
  return {state.page, state.line, state.cell};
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
  state.page = state.line = state.cell = 5;
  EXPECT_EQ((Position{0, 0, 0}), at(1000));
}
