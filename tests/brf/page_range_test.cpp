// tests/brf/page_range_test.cpp - the pages of a preview as given on the command line.
#include <gtest/gtest.h>

#include "brf/html_export.h"

TEST(PageRange, OnePageOrARangeAndNoNumberBeyondALong) {
  const struct {
    const char* text;
    bool taken;
    long first, last;
  } cases[] = {
      {"7", true, 7, 7},
      {"2-3", true, 2, 3},
      {"9223372036854775807", true, 9223372036854775807L, 9223372036854775807L},
      {"99999999999999999999", false, 0, 0},   // read as the largest long, it named a page
      {"1-99999999999999999999", false, 0, 0},
      {"3-2", false, 0, 0},
      {"0", false, 0, 0},
      {"2-", false, 0, 0},
      {"2-3x", false, 0, 0},
      {" 2", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    long first = 0, last = 0;
    const bool taken = parsePageRange(c.text, first, last);
    EXPECT_EQ(c.taken, taken);
    if (!taken || !c.taken) continue;
    EXPECT_EQ(c.first, first);
    EXPECT_EQ(c.last, last);
  }
}
