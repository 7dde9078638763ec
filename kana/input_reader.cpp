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

bool InputReader::allLines(bool (*valid)(std::string_view line)) {
  std::string raw;
  bool all = true;
  for (bool first = true; all && readRawLine(raw); first = false) {
    if (first && valid == isValidUtf8 && raw.compare(0, 3, Bom) == 0) break;  // a mark decides alone
    all = valid(raw);
  }
  return rewind() && all;
}

bool InputReader::rewind() {
  if (failed_ || !file_.rewind()) {
    failed_ = true;
    return false;
  }
  begin_ = end_ = 0;
  eof_ = skipLf_ = false;
  lineNumber_ = 0;
  return true;
}

bool InputReader::open(const char* path, InputEncoding encoding) {
  if (!file_.openInput(path)) return false;  // a pipe is taken in whole: the encoding is read ahead
  encoding_ = encoding;
  if (encoding == InputEncoding::Auto) {
    encoding_ = allLines(isValidUtf8) ? InputEncoding::Utf8 : allLines(isValidEucJp) ? InputEncoding::EucJp
                                                                                    : InputEncoding::ShiftJis;
    if (failed_) return false;
  }
  return true;
}

bool InputReader::nextLine(std::string& line, std::vector<BadByte>& bad) {
  std::string raw;
  if (!readRawLine(raw)) return false;
  ++lineNumber_;
  std::string_view text(raw);
  if (lineNumber_ == 1 && isUtf8() && text.substr(0, 3) == Bom) text.remove_prefix(3);
  line.clear();
  bad.clear();
  if (encoding_ == InputEncoding::Utf8) decodeUtf8Line(text, line, bad);
  else if (encoding_ == InputEncoding::EucJp) decodeEucJpLine(text, line, bad);
  else decodeShiftJisLine(text, line, bad);
  return true;
}

const char* encodingName(InputEncoding encoding) {
  switch (encoding) {
    case InputEncoding::Utf8: return "UTF-8";
    case InputEncoding::EucJp: return "EUC-JP";
    default: return "Shift-JIS";
  }
}

bool looksLikeUtf8(const std::string& bytes) { return bytes.compare(0, 3, Bom) == 0 || isValidUtf8(bytes); }
