// tables/closing_passes.h - the split of doubled bytes and the collapse of dot runs over a
// finished text, with the normaliser's separation in front of them when asked for.
//
// Gives byte for byte what the passes in place give: the split puts a "." between every
// two equal neighbours and is cut at 1023 bytes (each byte makes at least itself, so the
// cut keeps the first 1023 bytes of the split), then every run of dots becomes one. The
// normaliser first turns blanks and tabs into dots, puts a dot before "/" and "*" and one
// on each side of "0", and closes a line that is not empty and has room with a ".".
// Stretches with nothing to split or separate are handled whole, a byte at a time only
// where something changes. The text put in must have TextSlack readable bytes behind it.
#pragma once

#include <bit>
#include <cstddef>

#include "tables/byte_scan.h"
#include "tables/line_rewriter.h"

class ClosingPasses {
 public:
  explicit ClosingPasses(TextBuffer& out) : out_(out) {}

  // text[0..n-1] through the split and the collapse only.
  // A stretch ends before a byte equal to the one before it; that pair is split when the
  // next stretch begins.
  void putAsIs(const char* text, std::size_t n) {
    for (std::size_t start = 0; start < n;) {
      const std::size_t end = findEqualNeighbour(text, start + 1, n);
      putStretch(text + start, end - start);
      start = end;
    }
  }

  // text[0..n-1] through the normaliser's separation, the split and the collapse. A
  // stretch begins with a byte that is not set apart, or with one that scanSeparation
  // would leave as it is, as the bytes behind it are.
  void putSeparated(const char* text, std::size_t n) {
    for (std::size_t start = 0; start < n;) {
      std::size_t growth = 0;
      if (byte_scan::isSetApart(text[start])) {
        const SeparationScan first = scanSeparation(text, start > 0 ? start : 1, start > 0 ? start + 1 : 1);
        if (start == 0 || first.end == start) {
          separate(text[start++]);
          continue;
        }
        growth = first.growth;
      }
      const SeparationScan rest = scanSeparation(text, start + 1, n);
      putStretch(text + start, rest.end - start, growth + rest.growth);
      start = rest.end;
    }
  }

  // The "." the normaliser appends to a line that is not empty and not at 1023 bytes.
  void closeLastGroup(std::size_t lineSize) {
    if (lineSize > 0 && lineSize < MaxLineText) putSplit('.');
  }

  void end() { out_.end(); }
  // Length of the split text so far, as the cut counts it.
  std::size_t splitSize() const { return splitSize_; }
  // True when the 1023 bytes of the split text cut anything off.
  bool wasCut() const { return cut_; }

 private:
  void separate(char byte) {
    switch (byte) {
      case '/':
      case '*':
        putSplit('.');
        putSplit(byte);
        break;
      case '0':
        putSplit('.');
        putSplit('0');
        putSplit('.');
        break;
      default:  // blank or tab
        putSplit('.');
    }
  }

  // One byte into the split.
  void putSplit(char byte) {
    if (byte == previous_) putCollapsed('.');
    putCollapsed(byte);
    previous_ = byte;
  }

  // Bytes without equal neighbours into the split: only the first can form a pair, with
  // the byte before, and only it can join a run of dots handed on before. The bytes left
  // as they are that lengthen the split text by growth are taken whole only when the cut
  // cannot come within them; the rare stretch that comes near it goes a byte at a time.
  void putStretch(const char* bytes, std::size_t n, std::size_t growth = 0) {
    if (n == 0) return;
    if (growth > 0 && splitSize_ + n + growth + 1 > MaxLineText) {
      for (std::size_t i = 0; i < n; ++i) {
        if (byte_scan::isSetApart(bytes[i])) {
          separate(bytes[i]);
        } else {
          putSplit(bytes[i]);
        }
      }
      return;
    }
    if (bytes[0] == previous_) putCollapsed('.');
    std::size_t kept = MaxLineText - splitSize_;
    if (kept < n) cut_ = true;
    if (kept == 0) return;  // cut: nothing more is split
    if (kept > n) kept = n;
    splitSize_ += kept + growth;
    const std::size_t joined = bytes[0] == '.' && lastPassed_ == '.' ? 1 : 0;
    out_.putWithSlack(bytes + joined, kept - joined);
    lastPassed_ = bytes[kept - 1];
    previous_ = bytes[n - 1];
  }

  // One byte of the split text into the collapse.
  void putCollapsed(char byte) {
    if (splitSize_ == MaxLineText) {
      cut_ = true;
      return;
    }
    ++splitSize_;
    if (byte == '.' && lastPassed_ == '.') return;  // the run of dots stays one
    lastPassed_ = byte;
    out_.put(byte);
  }

  TextBuffer& out_;
  char previous_ = '\0';       // the last byte put into the split; no byte of a text is NUL
  char lastPassed_ = '\0';     // the last byte the collapse kept
  std::size_t splitSize_ = 0;  // length of the split text so far, which the cut counts
  bool cut_ = false;
};

// True when two equal bytes stand side by side in text[0..n-1]; a run of dots is such a
// pair too, so a text without one is left as it is by the split and the collapse.
inline bool hasEqualNeighbours(const char* text, std::size_t n) { return n > 1 && findEqualNeighbour(text, 1, n) != n; }

// The split and the collapse over a finished text: text itself when they change nothing,
// else spare, which then holds the result; cut is set when the 1023 bytes cut anything off.
inline TextBuffer& tidyText(TextBuffer& text, TextBuffer& spare, bool& cut) {
  if (!hasEqualNeighbours(text.text(), text.size())) return text;
  spare.clear();
  ClosingPasses passes(spare);
  passes.putAsIs(text.text(), text.size());
  passes.end();
  cut = cut || passes.wasCut();
  return spare;
}

// The normaliser over text into out; cut is set when the 1023 bytes cut anything off.
inline void normaliseText(const TextBuffer& text, TextBuffer& out, bool& cut) {
  out.clear();
  ClosingPasses passes(out);
  passes.putSeparated(text.text(), text.size());
  passes.closeLastGroup(text.size());
  passes.end();
  cut = cut || passes.wasCut();
}
