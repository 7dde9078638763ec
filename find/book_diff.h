// find/book_diff.h - the differences between two books, as hunks of lines.
#pragma once

#include <cstddef>
#include <vector>

#include "find/base_book.h"

struct DiffLine {
  char mark = ' ';       // ' ' context (a line of A), '-' a line of A only, '+' a line of B only
  std::size_t line = 0;  // body line of A (' ', '-') or of B ('+')
};

struct Hunk {
  std::size_t aLine = 0;  // body line of A and of B where the hunk begins (the line count
  std::size_t bLine = 0;  // of the book when it begins behind its last line)
  std::vector<DiffLine> lines;
};

constexpr std::size_t ContextLines = 2;

// As text flows: the words of the text lines compared, page lines, filler lines, empty
// lines and where lines end left out, and the blanks before a word compared only between
// words of one line (not the indent a line begins with), so that a book and its re-layout
// have no hunk.
std::vector<Hunk> compareFlows(const BaseBook& a, const BaseBook& b);

// Line by line, every line of the body as it stands, page lines included.
std::vector<Hunk> comparePages(const BaseBook& a, const BaseBook& b);
