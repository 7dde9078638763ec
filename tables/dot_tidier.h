// tables/dot_tidier.h - the closing passes of a table pass as one stage of a sink chain.
//
// Gives what splitDoubledCharacters and then collapseDotRuns give on the finished text:
// a "." between every two equal neighbours, cut at 1023 bytes like the split in place
// (each byte makes at least itself, so the cut keeps the first 1023 bytes of the split),
// then every run of dots made one.
#pragma once

#include <cstddef>

#include "tables/line_rewriter.h"

template <typename Next>
class DotTidier {
 public:
  explicit DotTidier(Next& next) : next_(next) {}

  void put(char byte) {
    if (byte == previous_) split('.');  // no byte of a text is NUL, the first has no pair
    split(byte);
    previous_ = byte;
  }
  // Bytes without equal neighbours pass as one run: nothing is split, so no run of dots
  // is inside them, and only the first byte can join the dots handed on before.
  void put(const char* bytes, std::size_t n) {
    if (n == 0) return;
    if (n > MaxLineText - splitSize_ || bytes[0] == previous_ || hasEqualNeighbours(bytes, n)) {
      for (std::size_t i = 0; i < n; ++i) put(bytes[i]);
      return;
    }
    splitSize_ += n;
    const std::size_t joined = bytes[0] == '.' && lastPassed_ == '.' ? 1 : 0;
    next_.put(bytes + joined, n - joined);
    previous_ = bytes[n - 1];
    lastPassed_ = bytes[n - 1];
  }
  void end() { next_.end(); }

 private:
  static bool hasEqualNeighbours(const char* bytes, std::size_t n) {
    for (std::size_t i = 1; i < n; ++i) {
      if (bytes[i] == bytes[i - 1]) return true;
    }
    return false;
  }

  void split(char byte) {
    if (splitSize_ == MaxLineText) return;
    ++splitSize_;
    if (byte == '.' && lastPassed_ == '.') return;  // the run of dots stays one
    lastPassed_ = byte;
    next_.put(byte);
  }

  Next& next_;
  char previous_ = '\0';       // the byte put before, for the split
  char lastPassed_ = '\0';     // the byte handed on before, for the collapse
  std::size_t splitSize_ = 0;  // length of the split text so far, which the cut counts
};
