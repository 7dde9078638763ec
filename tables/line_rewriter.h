// tables/line_rewriter.h - one left-to-right rewrite of a line into a buffer of its own.
//
// Gives byte for byte what rewriting the buffer in place would give, moving the rest of
// the line for every change: whenever the text would pass 1023 bytes it is cut there, so
// the unread end of the line is lost first and output beyond the limit is never written.
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>

#include "frame/run_state.h"
#include "tables/byte_scan.h"

static_assert(WorkLineSize == RenderLineSize, "one rewriter serves workLine and renderLine");

constexpr std::size_t MaxLineText = WorkLineSize - 1;

// Bytes behind the end of a TextBuffer's text that may be read and written, so that short
// runs are copied in moves of a fixed size.
constexpr std::size_t TextSlack = 16;

// Copies n bytes in moves of TextSlack bytes: up to TextSlack - 1 bytes behind the end
// of both src and dst are read and overwritten. Runs are mostly a few bytes long, and one
// fixed move costs less than working out their length.
inline void copyWithSlack(char* dst, const char* src, std::size_t n) {
  std::memcpy(dst, src, TextSlack);
  for (std::size_t at = TextSlack; at < n; at += TextSlack) std::memcpy(dst + at, src + at, TextSlack);
}

// Copies n bytes as at most two moves of a fixed size, which may overlap; reads only
// src[0..n-1]. Runs are mostly a few bytes long, too short to be worth a call of memcpy.
inline void copySmall(char* dst, const char* src, std::size_t n) {
  if (n >= 16) {
    std::memcpy(dst, src, n);
  } else if (n >= 8) {
    std::memcpy(dst, src, 8);
    std::memcpy(dst + n - 8, src + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(dst, src, 4);
    std::memcpy(dst + n - 4, src + n - 4, 4);
  } else if (n >= 2) {
    std::memcpy(dst, src, 2);
    std::memcpy(dst + n - 2, src + n - 2, 2);
  } else if (n == 1) {
    dst[0] = src[0];
  }
}

// A text of at most 1023 bytes being made, beside the line it is made from, with
// TextSlack bytes behind its room. Its text is read only once end() has been called.
class TextBuffer {
 public:
  void put(char byte) {
    if (size_ < MaxLineText) text_[size_++] = byte;
  }
  void put(const char* bytes, std::size_t n) {
    if (n > MaxLineText - size_) n = MaxLineText - size_;  // every pass already stops at the limit
    copySmall(text_ + size_, bytes, n);
    size_ += n;
  }
  // The same for bytes that have TextSlack readable bytes behind them.
  void putWithSlack(const char* bytes, std::size_t n) {
    if (n > MaxLineText - size_) n = MaxLineText - size_;
    copyWithSlack(text_ + size_, bytes, n);
    size_ += n;
  }
  // Ends the text with its NUL; the slack behind it is cleared as well, so that whatever
  // reads past the NUL reads known bytes.
  void end() { std::memset(text_ + size_, 0, TextSlack); }
  // Empties the buffer for another text.
  void clear() { size_ = 0; }
  // Takes a NUL-terminated text of at most 1023 bytes (a longer one is cut).
  void assign(const char* text) {
    size_ = strnlen(text, MaxLineText);
    std::memcpy(text_, text, size_);
    end();
  }
  // The text, NUL-terminated once end() has been called; TextSlack bytes behind any
  // place in it may be read.
  char* text() { return text_; }
  const char* text() const { return text_; }
  std::size_t size() const { return size_; }
  // Where the next byte goes, for a caller that has checked the room itself, and taking
  // n bytes written there into the text.
  char* textEnd() { return text_ + size_; }
  void grow(std::size_t n) { size_ += n; }
  // Copies the text with its NUL over line, a buffer of WorkLineSize bytes.
  void copyTo(char* line) const {
    std::memcpy(line, text_, size_);
    line[size_] = '\0';
  }

 private:
  char text_[WorkLineSize + TextSlack];  // not cleared: only what lies up to the slack behind the NUL is read
  std::size_t size_ = 0;
};

class LineRewriter {
 public:
  static constexpr std::size_t MaxText = MaxLineText;

  // line: a NUL-terminated text in a buffer of WorkLineSize bytes, which the rewrite reads
  // and cuts; the new text goes to out, never into line.
  LineRewriter(char* line, TextBuffer& out) : line_(line), end_(strnlen(line, MaxText)), out_(out) {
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
    out_.put(bytes, n);  // as far as there is room
    afterEmit(n);
  }
  // The same for bytes with TextSlack readable bytes behind them (a table value).
  void emitWithSlack(const char* bytes, std::size_t n) {
    out_.putWithSlack(bytes, n);
    afterEmit(n);
  }
  void emit(char byte) {
    if (written_ == MaxText) {  // nothing is left unread then either
      cut_ = true;
      return;
    }
    out_.put(byte);
    ++written_;
    if (written_ + remaining() > MaxText) cutUnread();
  }
  // Keeps the next unread byte, or the next n, as they are.
  void keep() { emit(take()); }
  void keep(std::size_t n) {
    skip(n);
    emit(line_ + read_ - n, n);  // as long as what was read: never a cut
  }
  // Keeps the unread bytes in which ends(sixteen) marks nothing, sixteen at a time,
  // dropping on the way every byte equal to dropped (unless that is NUL); stops before
  // any other marked byte. Kept bytes keep the length of the text and dropped ones shorten
  // it, so neither a check of the room nor a cut is needed. Up to fifteen bytes behind the
  // run are read and written as well: only for a line and out that both lie in a
  // TextBuffer, whose slack allows it, and whose NUL ends every run. Sixteen at a time,
  // the next mark mostly lies within them, which saves a guess at every mark. The marks
  // depend on the bytes read only, so a dropped byte moves the rest of the sixteen back
  // without working them out again: a drop at every kana would otherwise cost that twice.
  template <typename Ends>
  void keepRun(Ends ends, char dropped) {
    using namespace byte_scan;
    static_assert(TextSlack >= 16, "sixteen bytes are read and written behind the run");
    const char* from = line_ + read_;
    char* to = out_.textEnd();
    for (bool stopped = false; !stopped;) {
      const Sixteen bytes(from);
      bytes.storeTo(to);
      std::uint32_t marks = ends(bytes);
      if (marks == 0) {
        from += 16;
        to += 16;
        continue;
      }
      const char* const block = from;
      char* const blockTo = to;
      std::size_t drops = 0;
      for (;;) {
        const auto kept = static_cast<std::size_t>(std::countr_zero(marks));
        from = block + kept;
        to = blockTo + kept - drops;
        if (dropped == '\0' || *from != dropped) {
          stopped = true;
          break;
        }
        ++from;
        ++drops;
        marks &= marks - 1;
        Sixteen(from).storeTo(to);  // the rest of the sixteen, one byte further back
        if (marks == 0) {
          from = block + 16;
          to = blockTo + 16 - drops;
          break;
        }
      }
    }
    const std::size_t written = static_cast<std::size_t>(to - out_.textEnd());
    out_.grow(written);
    written_ += written;
    read_ = static_cast<std::size_t>(from - line_);
  }

  // The new text is complete: out is NUL-terminated.
  void finish() { out_.end(); }
  // True when the 1023 bytes cut anything off.
  bool wasCut() const { return cut_; }

 private:
  void afterEmit(std::size_t n) {
    const std::size_t room = MaxText - written_;
    if (n > room) cut_ = true;
    written_ += n < room ? n : room;
    if (written_ + remaining() > MaxText) cutUnread();
  }

  // The text is cut at 1023 bytes: what is lost is the end of the line not yet read.
  void cutUnread() {
    const std::size_t end = read_ + (MaxText - written_);
    if (end < end_) cut_ = true;
    end_ = end;
    line_[end_] = '\0';
  }

  char* line_;
  std::size_t read_ = 0;
  std::size_t end_;
  TextBuffer& out_;
  std::size_t written_ = 0;
  bool cut_ = false;
};
