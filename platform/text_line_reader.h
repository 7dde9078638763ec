// platform/text_line_reader.h - the lines of a text file as Shift-JIS, whichever it holds.
//
// A UTF-8 text (see Utf8Sniffer) is converted line by line before the caller's limit
// applies, so a line comes in the same pieces as the same text stored as Shift-JIS. The
// byte-order mark is not part of the first line. Memory stays bounded: one raw piece
// and what is left of the converted line.
#pragma once

#include <cstddef>
#include <string>

#include "platform/text_stream.h"
#include "platform/utf8_to_sjis.h"

enum class TextEncodingChoice { Detect, ShiftJis, Utf8 };

// TACTIKO_TEXT=utf8 or sjis forces the encoding of text files; anything else detects it.
TextEncodingChoice textEncodingFromEnvironment();

// What the conversion of UTF-8 lines lost since it was last taken.
struct TextLineLoss {
  static constexpr std::size_t Examples = 8;
  long unconvertible = 0;        // characters Shift-JIS lacks that no fold covers
  char32_t examples[Examples] = {};  // the first distinct ones
  std::size_t exampleCount = 0;
  long invalid = 0;              // invalid UTF-8 sequences
  bool any() const { return unconvertible > 0 || invalid > 0; }
  void addCharacter(char32_t c);
  void add(const TextLineLoss& more);
};

class TextLineReader {
 public:
  explicit TextLineReader(TextStream& stream) : stream_(stream) {}

  // Decides the encoding of the open stream, reading it from offset 0 as far as it must
  // (the whole file only when it is valid UTF-8 so far), and starts at its first line.
  void start(TextEncodingChoice choice);
  bool readsUtf8() const { return utf8_; }
  // As TextStream::readLine, in Shift-JIS bytes.
  int readLine(char* buf, int limit);
  // Back to the first line; what was lost so far is forgotten.
  void rewind();
  // The losses since the last call, which starts the next count.
  TextLineLoss takeLoss();

 private:
  bool detectUtf8();
  void pullRawPiece();
  void note(const Utf8Conversion& result);

  static constexpr int RawPieceSize = 4096;
  TextStream& stream_;
  bool utf8_ = false;
  bool atStart_ = true;        // the next raw piece is the file's first (it may hold the mark)
  bool rawEnded_ = false;      // the stream has no more bytes
  std::string pending_;        // converted Shift-JIS bytes not yet delivered
  std::size_t pendingPos_ = 0;
  std::string carry_;          // UTF-8 bytes of a sequence cut between raw pieces
  TextLineLoss loss_;
};
