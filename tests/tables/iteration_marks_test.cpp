// tests/tables/iteration_marks_test.cpp - ゝ ゞ ヽ ヾ written out as the kana they repeat.
#include "tables/iteration_marks.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "support/sjis.h"

TEST(IterationMarks, AMarkRepeatsTheKanaRightBeforeIt) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"こゝろ", "こころ"},       {"いすゞ", "いすず"},   {"ハヽ", "ハハ"},
      {"ホヾ", "ホボ"},           {"ウヾ", "ウヴ"},       {"うゞ", "うヴ"},
      {"あゞ", "ああ"},           {"こゝゝ", "こここ"}, {"ばゝ", "ばば"},
      {"ゝあ", "ゝあ"},           {"１ゝ", "１ゝ"},       // nothing to repeat
      {"あxゝ", "あxゝ"},         // a half-width byte between
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    char line[WorkLineSize];
    copyBounded(line, sjis(c.in).c_str());
    expandIterationMarks(line);
    EXPECT_EQ(sjis(c.out), std::string(line));
  }
}
