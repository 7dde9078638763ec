// tables/notation_separator.h - the normaliser's own rewriting as one stage of a sink chain.
//
// Blanks and tabs become dots, "/" and "*" get a dot before them and "0" one on each side;
// a line that is not empty and has room left gets the "." that closes its last group.
// Followed by a DotTidier, this is the whole normaliser: every step only inserts bytes
// where the bytes before it decide, so the cut at 1023 bytes drops only the end.
#pragma once

#include <cstddef>

#include "tables/line_rewriter.h"

template <typename Next>
class NotationSeparator {
 public:
  explicit NotationSeparator(Next& next) : next_(next) {}

  void put(char byte) {
    ++size_;
    separate(byte);
  }
  // The bytes between the ones that get dots pass as runs.
  void put(const char* bytes, std::size_t n) {
    size_ += n;
    std::size_t start = 0;
    for (std::size_t at = 0; at < n; ++at) {
      if (!isSeparated(bytes[at])) continue;
      next_.put(bytes + start, at - start);
      separate(bytes[at]);
      start = at + 1;
    }
    next_.put(bytes + start, n - start);
  }
  void end() {
    if (size_ > 0 && size_ < MaxLineText) separate('.');  // a line of 1023 bytes has no room
    next_.end();
  }

 private:
  static bool isSeparated(char byte) {
    return byte == '\t' || byte == ' ' || byte == '/' || byte == '*' || byte == '0';
  }

  void separate(char byte) {
    switch (byte) {
      case '\t':
      case ' ':
        next_.put('.');
        break;
      case '/':
      case '*':
        next_.put('.');
        next_.put(byte);
        break;
      case '0':
        next_.put('.');
        next_.put('0');
        next_.put('.');
        break;
      default:
        next_.put(byte);
    }
  }

  Next& next_;
  std::size_t size_ = 0;  // bytes of the line put so far
};
