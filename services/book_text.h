// services/book_text.h - a BASE file's lines as the tools that read a finished book see them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What tells one state of a book from another: the file's size and modification time and
// a hash of its body (the bytes after the header line).
struct BookIdentity {
  long long size = 0;
  long long time = 0;  // seconds since the epoch
  std::string hash;    // "fnv1a64:" and sixteen hex digits
};

struct BookText {
  std::string header;               // the header line, without its line end
  int pageCount = 0;                // the header's count
  int cellsPerLine = 0;             // the header's layout
  int linesPerPage = 0;
  std::vector<std::string> lines;   // the body lines, line ends taken off
  bool lastLineOpen = false;        // the last line had no line end
  BookIdentity identity;
};

// The hash of a book body as the record names it.
std::string bodyHash(const std::string& body);

// Reads the BASE file at path. False with a message in error when it cannot be read or its
// header is no BASE header.
bool readBookText(const char* path, BookText& book, std::string& error);

// The same from bytes already read (size and time left as given).
bool parseBookText(const std::string& bytes, BookText& book, std::string& error);

// The 1-based page and physical line (the page line is line 1) of body line index.
inline int pageOfLine(const BookText& book, std::size_t index) {
  return static_cast<int>(index / static_cast<std::size_t>(book.linesPerPage)) + 1;
}
inline int lineOnPage(const BookText& book, std::size_t index) {
  return static_cast<int>(index % static_cast<std::size_t>(book.linesPerPage)) + 1;
}
