// tables/notation_reader.h - the tokens of translated Notation, for every loop that writes
// or counts its cells.
#pragma once

#include <cstdint>

#include "tables/cell_table.h"

enum class NotationTokenKind : std::uint8_t {
  End,       // nothing is left
  Group,     // a dot group, up to its closing "." or the end of the text
  LineEnd,   // "/"
  PageEnd,   // "*"
  Stop,      // ";" where a token begins, when the reader was told it ends the input
};

struct NotationToken {
  NotationTokenKind kind = NotationTokenKind::End;
  int bits = 0;              // a group's dot bits (dot 1 = bit 0)
  const char* next = nullptr;  // where the text goes on behind the token
};

// Reads a translated line token by token; a "." between tokens is passed over. The text
// lies in a buffer that ends at bufferEnd, readable up to there or sixteen bytes behind
// its NUL, whichever comes first: a short group is read as one word.
class NotationReader {
 public:
  NotationReader(const char* text, const char* bufferEnd, bool semicolonStops)
      : front_(text), bufferEnd_(bufferEnd), semicolonStops_(semicolonStops) {}

  // The token at the front, which stays there until take() or takeAll().
  NotationToken peek() {
    while (*front_ == '.') ++front_;
    NotationToken token;
    const char first = *front_;
    if (first == '\0') {
      token.next = front_;
    } else if (first == '/' || first == '*' || (first == ';' && semicolonStops_)) {
      token.kind = first == '/' ? NotationTokenKind::LineEnd
                   : first == '*' ? NotationTokenKind::PageEnd
                                  : NotationTokenKind::Stop;
      token.next = front_ + 1;
    } else {
      const char* close = nullptr;
      token.kind = NotationTokenKind::Group;
      token.bits = readDotGroup(front_, bufferEnd_, close);
      token.next = *close != '\0' ? close + 1 : close;
    }
    return token;
  }
  // The dot group at the front, dots before it passed over, taken at once: false, with
  // nothing but those dots taken, when a line end, a page end, a stop or the end comes
  // first. What peek() and take() do for a group, in one look at its first byte.
  bool takeGroup(int& bits) {
    while (*front_ == '.') ++front_;
    const char first = *front_;
    if (first == '\0' || first == '/' || first == '*' || (first == ';' && semicolonStops_)) return false;
    const char* close = nullptr;
    bits = readDotGroup(front_, bufferEnd_, close);
    front_ = *close != '\0' ? close + 1 : close;
    return true;
  }
  // Goes on behind a token peek() gave.
  void take(const NotationToken& token) { front_ = token.next; }
  // The text not yet taken.
  const char* rest() const { return front_; }

 private:
  const char* front_;
  const char* bufferEnd_;
  bool semicolonStops_;
};
