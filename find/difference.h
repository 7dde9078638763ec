// find/difference.h - the longest common subsequence of two sequences, in linear space.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A run of equal items: a[aStart + i] == b[bStart + i] for i below length.
struct CommonRun {
  std::size_t aStart = 0;
  std::size_t bStart = 0;
  std::size_t length = 0;
};

// The runs that a shortest edit script between a and b leaves alone, in order: Myers'
// O(ND) algorithm, splitting at the middle of the paths so that memory stays linear. A
// script of more than a few thousand edits is cut short where the search has gone
// furthest (still a correct script, perhaps not the shortest), so that two unrelated
// books take no quadratic time.
std::vector<CommonRun> commonRuns(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b);
