// tests/platform/utf8_sniffer_test.cpp - which bytes make a text UTF-8.
#include "platform/utf8_sniffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool sniff(const std::string& text, std::size_t step) {
  Utf8Sniffer sniffer;
  for (std::size_t i = 0; i < text.size(); i += step) {
    if (!sniffer.feed(text.data() + i, std::min(step, text.size() - i))) break;
  }
  return sniffer.isUtf8();
}

}  // namespace

TEST(Utf8Sniffer, DecidesByMarkOrByValidityWithAWideCharacterInAnyFeedSize) {
  const struct {
    const char* name;
    std::string text;
    bool utf8;
  } cases[] = {
      {"kana", "abc\nてんじ\n", true},
      {"mark alone", "\xEF\xBB\xBF", true},
      {"mark before invalid bytes", "\xEF\xBB\xBF\x82\xA0", true},
      {"ascii only", "12.14./\n", false},
      {"empty", "", false},
      {"two-byte sequences only", "caf\xC3\xA9\n", false},  // also Shift-JIS ﾃｩ
      {"Shift-JIS kana", "\x82\xC4\x82\xF1", false},
      {"invalid after a valid start", "てんじ\n\x82\xA0", false},
      {"cut at the end", "てんじ\xE3\x81", false},
      {"four-byte character", "\xF0\x9F\x98\x80", true},
      {"mark cut short", "\xEF\xBB" "A", false},
  };
  for (const auto& c : cases) {
    for (std::size_t step : {1u, 2u, 4096u}) {
      SCOPED_TRACE(std::string(c.name) + " step " + std::to_string(step));
      EXPECT_EQ(c.utf8, sniff(c.text, step));
    }
  }
}

TEST(Utf8Sniffer, StopsAskingForBytesOnceTheyCannotChangeTheAnswer) {
  Utf8Sniffer invalid;
  EXPECT_FALSE(invalid.feed("a\x82\xA0", 3));
  EXPECT_FALSE(invalid.feed("てん", 6));
  EXPECT_FALSE(invalid.isUtf8());
  Utf8Sniffer marked;
  EXPECT_FALSE(marked.feed("\xEF\xBB\xBF" "abc", 6));
  EXPECT_TRUE(marked.startsWithBom());
  Utf8Sniffer open;
  EXPECT_TRUE(open.feed("あ", 3));  // a later byte could still be invalid
}
