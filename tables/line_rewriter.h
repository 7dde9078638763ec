// tables/line_rewriter.h - one left-to-right rewrite of a line buffer through a scratch copy.
//
// Gives byte for byte what rewriting the buffer in place would give, moving the rest of
// the line for every change: whenever the text would pass 1023 bytes it is cut there, so
// the unread end of the line is lost first and output beyond the limit is never written.
#pragma once

#include <cstddef>
#include <cstring>

#include "frame/run_state.h"

static_assert(WorkLineSize == RenderLineSize, "one rewriter serves workLine and renderLine");

class LineRewriter {
 public:
  static constexpr std::size_t MaxText = WorkLineSize - 1;

  // line: a NUL-terminated text in a buffer of WorkLineSize bytes.
  explicit LineRewriter(char* line) : line_(line), end_(strnlen(line, MaxText)) {
    line_[end_] = '\0';  // a buffer without its NUL holds at most MaxText bytes of text
  }
  LineRewriter(const LineRewriter&) = delete;
  LineRewriter& operator=(const LineRewriter&) = delete;

  bool atEnd() const { return read_ == end_; }
  std::size_t remaining() const { return end_ - read_; }
  // The unread text, NUL-terminated at the end it has after any cut.
  const char* rest() const { return line_ + read_; }
  // Takes the next unread byte; not at the end.
  char take() { return line_[read_++]; }
  // Passes over n unread bytes, n <= remaining().
  void skip(std::size_t n) { read_ += n; }

  // Appends bytes to the new text. Where the text would grow past MaxText, the unread end
  // is cut first and then the bytes themselves.
  void emit(const char* bytes, std::size_t n) {
    const std::size_t room = MaxText - written_;
    if (n > room) n = room;
    std::memcpy(out_ + written_, bytes, n);
    written_ += n;
    if (written_ + remaining() > MaxText) cutUnread();
  }
  void emit(char byte) {
    if (written_ == MaxText) return;  // nothing is left unread then either
    out_[written_++] = byte;
    if (written_ + remaining() > MaxText) cutUnread();
  }
  // Keeps the next unread byte, or the next n, as they are.
  void keep() { emit(take()); }
  void keep(std::size_t n) {
    skip(n);
    emit(line_ + read_ - n, n);  // as long as what was read: never a cut
  }

  // Puts the new text into the line buffer.
  void finish() {
    std::memcpy(line_, out_, written_);
    line_[written_] = '\0';
  }

 private:
  // The text is cut at 1023 bytes: what is lost is the end of the line not yet read.
  void cutUnread() {
    end_ = read_ + (MaxText - written_);
    line_[end_] = '\0';
  }

  char* line_;
  std::size_t read_ = 0;
  std::size_t end_;
  char out_[WorkLineSize];
  std::size_t written_ = 0;
};
