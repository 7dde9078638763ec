// brf/brf_reader.cpp - tokens of a BRF file, byte by byte through a fixed buffer.
#include "brf/brf_reader.h"

#include "brf/brf_code.h"
#include "platform/text_stream.h"

namespace {

bool isLineEndByte(unsigned char c) { return c == '\r' || c == '\n'; }

}  // namespace

BrfReader::~BrfReader() { close(); }

bool BrfReader::open(const char* path) {
  const bool opened = file_.openInput(path);  // the import reads the file more than once
  reset();
  return opened;
}

void BrfReader::rewind() {
  file_.rewind();
  reset();
}

void BrfReader::close() { file_.close(); }

void BrfReader::reset() {
  size_ = pos_ = 0;
  ended_ = failed_ = false;
  lineOpen_ = afterCr_ = skipLineEnd_ = breakDue_ = false;
  byte_ = 0;
  line_ = tokenLine_ = 1;
  column_ = 0;
}

bool BrfReader::nextByte(unsigned char& c) {
  if (pos_ >= size_) {
    if (ended_ || !file_.isOpen()) return false;
    const long got = file_.read(buffer_, BufferSize);
    pos_ = 0;
    if (got <= 0) {
      size_ = 0;
      failed_ = got < 0;
      ended_ = true;
      return false;
    }
    size_ = static_cast<int>(got);
  }
  c = buffer_[pos_++];
  if (c == static_cast<unsigned char>(DosEndOfFile)) {
    ended_ = true;
    size_ = pos_ = 0;
    return false;
  }
  return true;
}

// CR LF is one line end; the LF is passed over without a token of its own.
bool BrfReader::isSecondHalfOfCrLf(unsigned char c) {
  const bool second = afterCr_ && c == '\n';
  afterCr_ = c == '\r';
  return second;
}

const unsigned char* BrfReader::moreCells(long& count) {
  const unsigned char* start = buffer_ + pos_;
  int end = pos_;
  while (end < size_) {
    const unsigned char c = buffer_[end];
    if (isLineEndByte(c) || c == static_cast<unsigned char>(FormFeed) ||
        c == static_cast<unsigned char>(DosEndOfFile)) {
      break;
    }
    ++end;
  }
  count = end - pos_;
  if (count > 0) {
    column_ += count;
    byte_ = buffer_[end - 1];
    pos_ = end;
  }
  return start;
}

BrfToken BrfReader::next() {
  if (breakDue_) {
    breakDue_ = false;
    return BrfToken::PageBreak;
  }
  unsigned char c = 0;
  while (nextByte(c)) {
    if (isLineEndByte(c)) {
      if (isSecondHalfOfCrLf(c)) continue;
      tokenLine_ = line_++;
      column_ = 0;
      const bool skip = skipLineEnd_;
      skipLineEnd_ = lineOpen_ = false;
      if (!skip) return BrfToken::LineEnd;
      continue;
    }
    afterCr_ = skipLineEnd_ = false;
    ++column_;
    tokenLine_ = line_;
    if (c == static_cast<unsigned char>(FormFeed)) {
      if (!lineOpen_) return BrfToken::PageBreak;
      lineOpen_ = false;
      skipLineEnd_ = breakDue_ = true;
      return BrfToken::LineEnd;
    }
    lineOpen_ = true;
    byte_ = c;
    return BrfToken::Cell;
  }
  if (lineOpen_) {
    lineOpen_ = false;
    return BrfToken::LineEnd;
  }
  return BrfToken::End;
}
