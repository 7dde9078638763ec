// find/base_book.cpp - reading a BASE file's header and lines as a text stream would.
#include "find/base_book.h"

#include "pagefile/base_format.h"
#include "pagefile/page_line.h"
#include "platform/byte_file.h"
#include "services/book_layout.h"

namespace {

constexpr unsigned char EndOfFileByte = 0x1A;  // a text stream ends there
constexpr long ReadChunk = 1 << 16;

// The bytes as a text stream delivers them: CR dropped, nothing from 0x1A on.
bool readStoredText(const std::string& path, std::string& text, std::string& error) {
  ByteFile file;
  if (!file.open(path.c_str())) {
    error = "cannot open the file";
    return false;
  }
  std::vector<unsigned char> chunk(ReadChunk);
  for (;;) {
    const long got = file.read(chunk.data(), ReadChunk);
    if (got < 0) {
      error = "cannot read the file";
      return false;
    }
    if (got == 0) return true;
    for (long i = 0; i < got; ++i) {
      const unsigned char byte = chunk[static_cast<std::size_t>(i)];
      if (byte == EndOfFileByte) return true;
      if (byte != '\r') text += static_cast<char>(byte);
    }
  }
}

bool isHeader(std::string_view line) {
  if (line.size() != HeaderLength) return false;
  for (std::size_t i = PageCountOffset; i < HeaderLength; ++i) {
    if (line[i] < '0' || line[i] > '9') return false;
  }
  return true;
}

int twoDigits(std::string_view text, std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

}  // namespace

bool BaseBook::read(const std::string& path, std::string& error) {
  std::string text;
  if (!readStoredText(path, text, error)) return false;
  const std::size_t headerEnd = text.find('\n');
  const std::string_view header = std::string_view(text).substr(0, headerEnd);
  if (headerEnd == std::string::npos || !isHeader(header)) {
    error = "not a BASE file (the first line is not a valid header)";
    return false;
  }
  if (twoDigits(header, LayoutOffset + 2) < 1) {
    error = "the header's layout has no lines on a page";
    return false;
  }
  *this = fromText(header, std::string_view(text).substr(headerEnd + 1));
  return true;
}

BaseBook BaseBook::fromText(std::string_view header, std::string_view lines) {
  BaseBook book;
  book.cellsPerLine_ = twoDigits(header, LayoutOffset);
  book.linesPerPage_ = twoDigits(header, LayoutOffset + 2);
  if (book.linesPerPage_ < 1) book.linesPerPage_ = 1;
  book.body_.reserve(lines.size());
  std::size_t at = 0;
  while (at < lines.size()) {
    std::size_t end = lines.find('\n', at);
    if (end == std::string_view::npos) end = lines.size();
    book.body_.append(lines.substr(at, end - at));
    book.starts_.push_back(book.body_.size());
    at = end + 1;
  }
  // As tactiko-layout decides: page lines only when line 0 of every page is one, as the
  // editor writes it or as the book layout does (running head, print pages, number).
  const std::size_t perPage = static_cast<std::size_t>(book.linesPerPage_);
  book.pageLines_ = perPage >= 2 && book.lineCount() > 0;
  for (std::size_t line = 0; book.pageLines_ && line < book.lineCount(); line += perPage) {
    const std::string_view cells = book.cells(line);
    book.pageLines_ = ::isPageLine(cells.data(), cells.size()) || isBookPageLine(std::string(cells));
  }
  return book;
}
