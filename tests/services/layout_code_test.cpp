// tests/services/layout_code_test.cpp - the CCLL of the tools' command lines.
#include "services/layout_code.h"

#include <gtest/gtest.h>

TEST(ParseLayoutCode, FourDigitsEachHalfAtLeastTwo) {
  const struct {
    const char* text;
    int code;
  } cases[] = {
      {"3218", 3218}, {"0202", 202}, {"9999", 9999}, {"4025", 4025}, {"3201", 0},  {"3200", 0},
      {"0122", 0},    {"322", 0},    {"32188", 0},   {"32a8", 0},    {"", 0},      {"+322", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.code, parseLayoutCode(c.text));
  }
}

TEST(ClampLayoutPart, MeasuredSizesStayWithinTwoDigitsAndRoomToWork) {
  EXPECT_EQ(2, clampLayoutPart(0));
  EXPECT_EQ(2, clampLayoutPart(1));
  EXPECT_EQ(40, clampLayoutPart(40));
  EXPECT_EQ(99, clampLayoutPart(100));
  EXPECT_EQ(99, clampLayoutPart(1L << 40));
}
