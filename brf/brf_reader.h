// brf/brf_reader.h - a BRF file read as cells, line ends and page breaks.
//
// Line ends may be CR LF, LF or CR. A form feed ends the page; when it stands inside a
// line it ends that line too, and a line end right behind it belongs to that line, so
// "text\f\r\n" and "text\r\n\f" both end the page after the line "text". A byte 0x1A
// ends the file, as in every DOS text file.
#pragma once

#include "platform/byte_file.h"

enum class BrfToken { Cell, LineEnd, PageBreak, End };

class BrfReader {
 public:
  BrfReader() = default;
  BrfReader(const BrfReader&) = delete;
  BrfReader& operator=(const BrfReader&) = delete;
  ~BrfReader();

  // Opens the file for reading (binary: CR and form feed are seen as they are); a pipe
  // is taken in whole first, so that rewind works.
  bool open(const char* path);
  // Back to the first byte, for a second pass over the same file.
  void rewind();
  void close();
  // False when the last read failed for another reason than the end of the file.
  bool readFailed() const { return failed_; }

  // The next token. A last line without a line end still gets its LineEnd.
  BrfToken next();
  // The byte of the last Cell token (any byte but the line ends and the form feed).
  unsigned char byte() const { return byte_; }
  // Right after a Cell token: the cells that follow it on its line and stand in the
  // buffer already, taken at once as that many Cell tokens would take them (column and
  // byte() move to the last); count 0 when the next byte is no cell or is not read yet.
  const unsigned char* moreCells(long& count);
  static constexpr int RunSize = 4096;  // the most moreCells gives at once: the buffer
  // Line (1-based, counted by line ends as a text editor counts them) of the last token,
  // and the column of the last Cell token.
  long line() const { return tokenLine_; }
  long column() const { return column_; }

 private:
  bool nextByte(unsigned char& c);
  bool isSecondHalfOfCrLf(unsigned char c);
  void reset();

  static constexpr int BufferSize = RunSize;
  ByteFile file_;
  unsigned char buffer_[BufferSize] = {};
  int size_ = 0;             // bytes in buffer_
  int pos_ = 0;              // next byte of buffer_
  bool ended_ = false;       // the end of the file (or 0x1A) was met
  bool failed_ = false;
  bool lineOpen_ = false;    // the current line holds at least one byte
  bool afterCr_ = false;     // the last byte was a CR, so an LF now is the same line end
  bool skipLineEnd_ = false; // a form feed ended the line; the line end behind it is that line's
  bool breakDue_ = false;    // a form feed ended a line; its PageBreak comes next
  unsigned char byte_ = 0;
  long line_ = 1;            // line of the next byte
  long column_ = 0;          // column of the last byte on line_
  long tokenLine_ = 1;
};
