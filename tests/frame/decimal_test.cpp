// tests/frame/decimal_test.cpp - the one decimal reader.
#include "frame/decimal.h"

#include <gtest/gtest.h>

#include <optional>

TEST(ReadDecimal, BlanksSignDigitsAndNoNumberBeyondTheType) {
  const struct {
    const char* text;
    std::optional<std::int16_t> value;
  } cases[] = {
      {"", 0},          {"abc", 0},         {"12abc", 12},   {" \t 42", 42},          {"+7", 7},
      {"-5", -5},       {"--5", 0},         {"- 5", 0},      {"0099", 99},            {"32767", 32767},
      {"-32768", -32768}, {"3222.5", 3222}, {"000000000000000000000000000012", 12},
      {"32768", std::nullopt}, {"-32769", std::nullopt}, {"65536", std::nullopt}, {"65537", std::nullopt},
      {"99999", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value, readDecimal<std::int16_t>(c.text));
  }
  EXPECT_EQ(40000, readDecimal<std::int32_t>("40000"));
  EXPECT_EQ(std::nullopt, readDecimal<std::int32_t>("4294967297"));  // 2^32 + 1 is not 1
}

TEST(ScanDecimal, SixtyFourBitBoundsAndTheTextAsTyped) {
  const struct {
    const char* text;
    std::int64_t value;
    bool overflow;
    const char* typed;
  } cases[] = {
      {"9223372036854775807", INT64_MAX, false, "9223372036854775807"},
      {"9223372036854775808", INT64_MAX, true, "9223372036854775808"},
      {"-9223372036854775808", INT64_MIN, false, "-9223372036854775808"},
      {"-9223372036854775809", INT64_MIN, true, "-9223372036854775809"},
      {" +99999999999999999999x", INT64_MAX, true, "+99999999999999999999"},
      {"\t-7.2", -7, false, "-7"},
      {"-", 0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const DecimalText number = scanDecimal(c.text);
    EXPECT_EQ(c.value, number.value);
    EXPECT_EQ(c.overflow, number.overflow);
    EXPECT_EQ(c.typed, number.typed());
  }
}
