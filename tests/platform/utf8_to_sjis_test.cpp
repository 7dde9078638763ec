// tests/platform/utf8_to_sjis_test.cpp - UTF-8 to CP932 with folds, drops and invalid input.
#include "platform/utf8_to_sjis.h"

#include <gtest/gtest.h>

#include <string>

#include "support/sjis.h"

namespace {

std::string convert(const std::string& utf8, Utf8Conversion* result = nullptr) {
  std::string out;
  const Utf8Conversion r = appendUtf8AsCp932(utf8.data(), utf8.size(), true, out);
  if (result != nullptr) *result = r;
  return out;
}

}  // namespace

TEST(Utf8ToCp932, CharactersCp932HasConvertAsIconvDoes) {
  // Full-width letters stay full width; the wave dash and minus take CP932's codes.
  const std::string text = "てんじ　ＡＢ１２〜−abc\n";
  Utf8Conversion result;
  EXPECT_EQ(sjis(text), convert(text, &result));
  EXPECT_FALSE(result.lostAnything());
  EXPECT_EQ(0u, result.foldedCount);
}

TEST(Utf8ToCp932, KanaAndAccentedLettersFoldTheRestIsDroppedAndListed) {
  Utf8Conversion result;
  EXPECT_EQ(sjis("ヴぁヵヶ cafe Angstrom lodz ") + "\x81\x40", convert("ゔぁゕゖ café Ångström łódź ß😀　", &result));
  EXPECT_EQ(9u, result.foldedCount);
  EXPECT_EQ(U"ß😀", result.dropped);
  EXPECT_EQ(0u, result.invalidCount);
  EXPECT_EQ("U+00DF U+1F600", describeCodePoints(result.dropped, 8));
  EXPECT_EQ("U+00DF ...", describeCodePoints(result.dropped, 1));
}

TEST(Utf8ToCp932, InvalidSequencesAreDroppedOnceEachAndNeverPassAsBytes) {
  const struct {
    const char* input;
    const char* output;
    std::size_t invalid;
  } cases[] = {
      {"a\x80" "b", "ab", 1},            // a lone continuation byte
      {"a\xE3\x81" "b", "ab", 1},        // a cut three-byte sequence
      {"\xC0\xAF", "", 2},               // overlong "/": two bad bytes
      {"\xED\xA0\x80", "", 3},           // a surrogate
      {"\xF4\x90\x80\x80", "", 4},       // above U+10FFFF
      {"\xFF\xE3\x81\x82", "\x82\xA0", 1},  // the sequence after a bad byte still counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    Utf8Conversion result;
    EXPECT_EQ(c.output, convert(c.input, &result));
    EXPECT_EQ(c.invalid, result.invalidCount);
    EXPECT_TRUE(result.dropped.empty());
  }
}

TEST(Utf8ToCp932, ACutSequenceAtTheEndWaitsForMoreUnlessFinal) {
  const std::string text = "あい";  // six bytes
  std::string out;
  const Utf8Conversion first = appendUtf8AsCp932(text.data(), 5, false, out);
  EXPECT_EQ(2u, first.keptBack);
  EXPECT_EQ(sjis("あ"), out);
  EXPECT_EQ(0u, first.invalidCount);
  const Utf8Conversion last = appendUtf8AsCp932(text.data(), 5, true, out);
  EXPECT_EQ(0u, last.keptBack);
  EXPECT_EQ(1u, last.invalidCount);
}
