// tables/line_rewriter.h - one left-to-right rewrite of a line, its new text handed to a sink.
//
// Gives byte for byte what rewriting the buffer in place would give, moving the rest of
// the line for every change: whenever the text would pass 1023 bytes it is cut there, so
// the unread end of the line is lost first and output beyond the limit is never written.
//
// A sink takes the new text as it is made: put(byte), put(bytes, n) and end(). Sinks that
// rewrite the text further can be chained, so several passes share one walk of the line.
#pragma once

#include <cstddef>
#include <cstring>

#include "frame/run_state.h"

static_assert(WorkLineSize == RenderLineSize, "one rewriter serves workLine and renderLine");

constexpr std::size_t MaxLineText = WorkLineSize - 1;

// The last sink of a chain: the new text in a buffer of its own, so that a line can be
// rewritten into its own buffer afterwards.
class TextBuffer {
 public:
  void put(char byte) {
    if (size_ < MaxLineText) text_[size_++] = byte;
  }
  void put(const char* bytes, std::size_t n) {
    if (n > MaxLineText - size_) n = MaxLineText - size_;  // every pass already stops at the limit
    std::memcpy(text_ + size_, bytes, n);
    size_ += n;
  }
  void end() { text_[size_] = '\0'; }
  // The text, NUL-terminated once end() has been called.
  char* text() { return text_; }
  // Copies the text with its NUL over line, a buffer of WorkLineSize bytes.
  void copyTo(char* line) const {
    std::memcpy(line, text_, size_);
    line[size_] = '\0';
  }

 private:
  char text_[WorkLineSize];
  std::size_t size_ = 0;
};

template <typename Sink>
class LineRewriter {
 public:
  static constexpr std::size_t MaxText = MaxLineText;

  // line: a NUL-terminated text in a buffer of WorkLineSize bytes, which the rewrite reads
  // and cuts; the new text goes to sink, never into line.
  LineRewriter(char* line, Sink& sink) : line_(line), end_(strnlen(line, MaxText)), sink_(sink) {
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
    sink_.put(bytes, n);
    written_ += n;
    if (written_ + remaining() > MaxText) cutUnread();
  }
  void emit(char byte) {
    if (written_ == MaxText) return;  // nothing is left unread then either
    sink_.put(byte);
    ++written_;
    if (written_ + remaining() > MaxText) cutUnread();
  }
  // Keeps the next unread byte, or the next n, as they are.
  void keep() { emit(take()); }
  void keep(std::size_t n) {
    skip(n);
    emit(line_ + read_ - n, n);  // as long as what was read: never a cut
  }

  // The new text is complete.
  void finish() { sink_.end(); }

 private:
  // The text is cut at 1023 bytes: what is lost is the end of the line not yet read.
  void cutUnread() {
    end_ = read_ + (MaxText - written_);
    line_[end_] = '\0';
  }

  char* line_;
  std::size_t read_ = 0;
  std::size_t end_;
  Sink& sink_;
  std::size_t written_ = 0;
};
