// tests/frame/decimal_test.cpp - the one decimal reader.
#include "frame/decimal.h"

#include <gtest/gtest.h>

TEST(ReadDecimal, BlanksSignDigitsAndSixteenBitWrap) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"", 0},        {"abc", 0},     {"12abc", 12},    {" \t 42", 42}, {"+7", 7},
      {"-5", -5},     {"--5", 0},     {"- 5", 0},       {"0099", 99},   {"32767", 32767},
      {"32768", -32768}, {"65536", 0}, {"70000", 4464}, {"3222.5", 3222},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value, readDecimal(c.text));
  }
}
