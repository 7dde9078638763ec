// tests/find/difference_test.cpp - the common runs against a plain table of the longest common subsequence.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "find/difference.h"

namespace {

std::size_t lcsLength(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
  std::vector<std::vector<std::size_t>> table(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      table[i][j] = a[i] == b[j] ? table[i + 1][j + 1] + 1 : std::max(table[i + 1][j], table[i][j + 1]);
    }
  }
  return table[0][0];
}

// The runs are in order, do not overlap, hold equal items; returns how many they hold.
std::size_t checkRuns(const std::vector<CommonRun>& runs, const std::vector<std::uint64_t>& a,
                      const std::vector<std::uint64_t>& b) {
  std::size_t aNext = 0, bNext = 0, total = 0;
  for (const CommonRun& run : runs) {
    EXPECT_GE(run.aStart, aNext);
    EXPECT_GE(run.bStart, bNext);
    for (std::size_t k = 0; k < run.length; ++k) EXPECT_EQ(a[run.aStart + k], b[run.bStart + k]);
    aNext = run.aStart + run.length;
    bNext = run.bStart + run.length;
    total += run.length;
  }
  EXPECT_LE(aNext, a.size());
  EXPECT_LE(bNext, b.size());
  return total;
}

}  // namespace

TEST(Difference, ShortestScriptOnRandomSequences) {
  std::mt19937 random(25);
  for (int round = 0; round < 400; ++round) {
    std::uniform_int_distribution<int> size(0, 40);
    std::uniform_int_distribution<std::uint64_t> item(0, round % 2 == 0 ? 3 : 12);
    std::vector<std::uint64_t> a(static_cast<std::size_t>(size(random)));
    for (auto& x : a) x = item(random);
    // Half the rounds: b is a with a few edits, as two proofreading rounds are.
    std::vector<std::uint64_t> b = a;
    if (round % 4 < 2) {
      b.resize(static_cast<std::size_t>(size(random)));
      for (auto& x : b) x = item(random);
    } else {
      for (int edit = 0; edit < 3 && !b.empty(); ++edit) {
        const std::size_t at = random() % b.size();
        if (edit == 0) b.erase(b.begin() + static_cast<long>(at));
        else b.insert(b.begin() + static_cast<long>(at), item(random));
      }
    }
    ASSERT_EQ(lcsLength(a, b), checkRuns(commonRuns(a, b), a, b)) << "round " << round;
  }
}

TEST(Difference, UnrelatedLongSequencesStillGiveAValidScript) {
  // Past the cut the script is no longer the shortest, but every run still holds.
  std::vector<std::uint64_t> a(20000), b(20000);
  for (std::size_t i = 0; i < a.size(); ++i) {
    a[i] = static_cast<std::uint64_t>(i * 7 % 5000);
    b[i] = static_cast<std::uint64_t>(i * 13 % 5003);
  }
  checkRuns(commonRuns(a, b), a, b);
  const std::vector<CommonRun> same = commonRuns(a, a);
  ASSERT_EQ(1u, same.size());
  EXPECT_EQ(a.size(), same[0].length);
}
