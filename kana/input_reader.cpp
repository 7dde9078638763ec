// kana/input_reader.cpp - the print text file, line by line, as UTF-8.
#include "kana/input_reader.h"

#include <cstring>

namespace {

constexpr char Bom[] = "\xEF\xBB\xBF";

}  // namespace

bool InputReader::fill() {
  if (eof_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  const long got = file_.read(reinterpret_cast<unsigned char*>(buffer_.data() + end_),
                              static_cast<long>(buffer_.size() - end_));
  if (got <= 0) {
    eof_ = true;
    failed_ = got < 0;
    return false;
  }
  end_ += static_cast<std::size_t>(got);
  return true;
}

bool InputReader::readRawLine(std::string& raw) {
  raw.clear();
  for (;;) {
    if (begin_ == end_ && !fill()) return !raw.empty();
    if (skipLf_) {
      skipLf_ = false;
      if (buffer_[begin_] == '\n') ++begin_;
      continue;
    }
    const char* start = buffer_.data() + begin_;
    const std::size_t size = end_ - begin_;
    for (std::size_t i = 0; i < size; ++i) {
      if (start[i] != '\n' && start[i] != '\r') continue;
      raw.append(start, i);
      skipLf_ = start[i] == '\r';
      begin_ += i + 1;
      return true;
    }
    raw.append(start, size);  // a long line: take what there is and read on
    begin_ = end_;
  }
}

bool InputReader::open(const char* path, InputEncoding encoding) {
  if (!file_.open(path)) return false;
  utf8_ = encoding != InputEncoding::ShiftJis;
  if (encoding == InputEncoding::Auto) {
    std::string raw;
    bool first = true;
    while (utf8_ && readRawLine(raw)) {
      if (first && raw.compare(0, 3, Bom) == 0) break;
      first = false;
      utf8_ = isValidUtf8(raw);
    }
    if (failed_) return false;
    if (!file_.rewind()) return false;
    begin_ = end_ = 0;
    eof_ = skipLf_ = false;
  }
  return true;
}

bool InputReader::nextLine(std::string& line, std::vector<BadByte>& bad) {
  std::string raw;
  if (!readRawLine(raw)) return false;
  ++lineNumber_;
  std::string_view text(raw);
  if (lineNumber_ == 1 && utf8_ && text.substr(0, 3) == Bom) text.remove_prefix(3);
  line.clear();
  bad.clear();
  if (utf8_) decodeUtf8Line(text, line, bad);
  else decodeShiftJisLine(text, line, bad);
  return true;
}

bool looksLikeUtf8(const std::string& bytes) { return bytes.compare(0, 3, Bom) == 0 || isValidUtf8(bytes); }
