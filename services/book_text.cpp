// services/book_text.cpp - a BASE file's lines as the tools that read a finished book see them.
#include "services/book_text.h"

#include <cstdio>

#include "pagefile/base_format.h"
#include "platform/byte_file.h"
#include "platform/file_time.h"

namespace {

int digitsAt(const std::string& text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

}  // namespace

std::string bodyHash(const std::string& body) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : body) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char text[32];
  std::snprintf(text, sizeof text, "fnv1a64:%016llx", static_cast<unsigned long long>(hash));
  return text;
}

bool parseBookText(const std::string& bytes, BookText& book, std::string& error) {
  const std::size_t headerEnd = bytes.find('\n');
  std::string header = bytes.substr(0, headerEnd);
  if (!header.empty() && header.back() == '\r') header.pop_back();
  bool valid = header.size() == HeaderLength && headerEnd != std::string::npos;
  for (std::size_t i = PageCountOffset; valid && i < HeaderLength; ++i) valid = header[i] >= '0' && header[i] <= '9';
  if (!valid) {
    error = "no BASE header (512 characters ending in eight digits)";
    return false;
  }
  book.header = header;
  book.pageCount = digitsAt(header, PageCountOffset, 4);
  book.cellsPerLine = digitsAt(header, LayoutOffset, 2);
  book.linesPerPage = digitsAt(header, LayoutOffset + 2, 2);
  if (book.linesPerPage < 1) {
    error = "the header gives no lines per page";
    return false;
  }
  book.lines.clear();
  book.lastLineOpen = false;
  std::size_t from = headerEnd + 1;
  while (from < bytes.size()) {
    std::size_t end = bytes.find('\n', from);
    book.lastLineOpen = end == std::string::npos;
    if (book.lastLineOpen) end = bytes.size();
    std::size_t stop = end;
    if (!book.lastLineOpen && stop > from && bytes[stop - 1] == '\r') --stop;
    book.lines.push_back(bytes.substr(from, stop - from));
    from = end + 1;
  }
  book.identity.hash = bodyHash(bytes.substr(headerEnd + 1));
  return true;
}

bool readBookText(const char* path, BookText& book, std::string& error) {
  std::string bytes;
  if (!readWholeFile(path, bytes) || !fileStamp(path, book.identity.size, book.identity.time)) {
    error = "cannot be read";
    return false;
  }
  return parseBookText(bytes, book, error);
}
