// tests/tables/capital_words_test.cpp - half-width capitals written as one word.
#include "tables/capital_words.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "support/sjis.h"

namespace {

std::string marked(const std::string& in, bool expectCut = false) {
  char line[WorkLineSize];
  copyBounded(line, in.c_str());
  EXPECT_EQ(expectCut, markCapitalWords(line)) << in.size();
  return line;
}

}  // namespace

TEST(CapitalWords, RunsOfTwoOrMoreCapitalsTakeTheMarkerAndLowerCase) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},
      {"A", "A"},
      {"ABC", "^abc"},
      {"NHK Tokyo", "^nhk Tokyo"},
      {"ABc", "^abc"},
      {"aBC D EF", "a^bc D ^ef"},
      {"12AB.", "12^ab."},
      {sjis("アB"), sjis("アB")},  // ア is 0x83 0x41: its second byte is no letter
      {sjis("ＡＢCD"), sjis("ＡＢ^cd")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(c.out, marked(c.in));
  }
}

TEST(CapitalWords, AFullLineLosesItsLastByteForTheMarker) {
  const std::string full = "AB" + std::string(1021, 'x');
  EXPECT_EQ("^ab" + std::string(1020, 'x'), marked(full, true));
  const std::string endsInRun = std::string(1020, 'x') + "ABC";
  EXPECT_EQ(std::string(1020, 'x') + "^ab", marked(endsInRun, true));
  const std::string roomLeft = "AB" + std::string(1020, 'x');
  EXPECT_EQ("^ab" + std::string(1020, 'x'), marked(roomLeft));
}
