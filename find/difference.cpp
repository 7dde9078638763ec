// find/difference.cpp - Myers' difference algorithm, bisecting at the middle snake.
#include "find/difference.h"

#include <algorithm>

namespace {

constexpr long EditsBeforeCut = 2048;

using Items = const std::uint64_t*;

class Finder {
 public:
  Finder(Items a, Items b) : a_(a), b_(b) {}

  void compare(std::size_t aLo, std::size_t aHi, std::size_t bLo, std::size_t bHi) {
    std::size_t same = 0;
    while (aLo + same < aHi && bLo + same < bHi && a_[aLo + same] == b_[bLo + same]) ++same;
    add(aLo, bLo, same);
    aLo += same;
    bLo += same;
    std::size_t tail = 0;
    while (aHi - tail > aLo && bHi - tail > bLo && a_[aHi - tail - 1] == b_[bHi - tail - 1]) ++tail;
    aHi -= tail;
    bHi -= tail;
    if (aLo < aHi && bLo < bHi) {
      std::size_t x = 0;
      std::size_t y = 0;
      if (bisect(aLo, aHi, bLo, bHi, x, y)) {
        compare(aLo, x, bLo, y);
        compare(x, aHi, y, bHi);
      }
    }
    add(aHi, bHi, tail);
  }

  std::vector<CommonRun> runs;

 private:
  void add(std::size_t aStart, std::size_t bStart, std::size_t length) {
    if (length == 0) return;
    if (!runs.empty()) {
      CommonRun& last = runs.back();
      if (last.aStart + last.length == aStart && last.bStart + last.length == bStart) {
        last.length += length;
        return;
      }
    }
    runs.push_back({aStart, bStart, length});
  }

  // Finds where a shortest path through the edit graph of a[aLo, aHi) and b[bLo, bHi)
  // crosses its middle; false when the two have nothing in common there.
  bool bisect(std::size_t aLo, std::size_t aHi, std::size_t bLo, std::size_t bHi, std::size_t& splitA,
              std::size_t& splitB) {
    const long n = static_cast<long>(aHi - aLo);
    const long m = static_cast<long>(bHi - bLo);
    const long maxD = (n + m + 1) / 2;
    // d never passes the cut, so the diagonals need no more room than it gives.
    const long offset = std::min(maxD, EditsBeforeCut + 2);
    const long length = 2 * offset + 2;
    std::vector<long> forward(static_cast<std::size_t>(length), -1);
    std::vector<long> backward(static_cast<std::size_t>(length), -1);
    forward[static_cast<std::size_t>(offset + 1)] = 0;
    backward[static_cast<std::size_t>(offset + 1)] = 0;
    const long delta = n - m;
    const bool front = delta % 2 != 0;  // the forward path meets the backward one
    long k1start = 0, k1end = 0, k2start = 0, k2end = 0;
    long bestX = 0, bestY = 0;
    auto at = [](std::vector<long>& v, long index) -> long& { return v[static_cast<std::size_t>(index)]; };
    for (long d = 0; d < maxD; ++d) {
      if (d > EditsBeforeCut) {
        if (bestX + bestY == 0 || (bestX == n && bestY == m)) return false;
        splitA = aLo + static_cast<std::size_t>(bestX);
        splitB = bLo + static_cast<std::size_t>(bestY);
        return true;
      }
      for (long k1 = -d + k1start; k1 <= d - k1end; k1 += 2) {
        const long k1Offset = offset + k1;
        long x1 = (k1 == -d || (k1 != d && at(forward, k1Offset - 1) < at(forward, k1Offset + 1)))
                      ? at(forward, k1Offset + 1)
                      : at(forward, k1Offset - 1) + 1;
        long y1 = x1 - k1;
        while (x1 < n && y1 < m && a_[aLo + x1] == b_[bLo + y1]) ++x1, ++y1;
        at(forward, k1Offset) = x1;
        if (x1 > n) {
          k1end += 2;
        } else if (y1 > m) {
          k1start += 2;
        } else {
          if (x1 + y1 > bestX + bestY) bestX = x1, bestY = y1;
          if (front) {
            const long k2Offset = offset + delta - k1;
            if (k2Offset >= 0 && k2Offset < length && at(backward, k2Offset) != -1 &&
                x1 >= n - at(backward, k2Offset)) {
              splitA = aLo + static_cast<std::size_t>(x1);
              splitB = bLo + static_cast<std::size_t>(y1);
              return true;
            }
          }
        }
      }
      for (long k2 = -d + k2start; k2 <= d - k2end; k2 += 2) {
        const long k2Offset = offset + k2;
        long x2 = (k2 == -d || (k2 != d && at(backward, k2Offset - 1) < at(backward, k2Offset + 1)))
                      ? at(backward, k2Offset + 1)
                      : at(backward, k2Offset - 1) + 1;
        long y2 = x2 - k2;
        while (x2 < n && y2 < m && a_[aHi - 1 - x2] == b_[bHi - 1 - y2]) ++x2, ++y2;
        at(backward, k2Offset) = x2;
        if (x2 > n) {
          k2end += 2;
        } else if (y2 > m) {
          k2start += 2;
        } else if (!front) {
          const long k1Offset = offset + delta - k2;
          if (k1Offset >= 0 && k1Offset < length && at(forward, k1Offset) != -1) {
            const long x1 = at(forward, k1Offset);
            const long y1 = offset + x1 - k1Offset;
            if (x1 >= n - x2) {
              splitA = aLo + static_cast<std::size_t>(x1);
              splitB = bLo + static_cast<std::size_t>(y1);
              return true;
            }
          }
        }
      }
    }
    return false;
  }

  Items a_;
  Items b_;
};

}  // namespace

std::vector<CommonRun> commonRuns(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
  Finder finder(a.data(), b.data());
  finder.compare(0, a.size(), 0, b.size());
  return std::move(finder.runs);
}
