// kana/book_input.h - the light structure of a book's print text: headings and print page markers.
#pragma once

#include <string>

enum class BookInputKind { Blank, Text, Heading, PrintPage };

struct BookInputLine {
  BookInputKind kind = BookInputKind::Text;
  int level = 0;          // Heading: 1 to 3
  std::string text;       // Text, Heading: what is transcribed
  long printPage = 0;     // PrintPage: the page that begins here
  std::string problem;    // what was mended, empty when nothing was
};

// Reads one input line (UTF-8): "# ", "## ", "### " begin a heading, "<<p.N>>" alone marks
// print page N; every other non-blank line is text. A deeper heading becomes level 3; a
// marker that is no number, or not above lastPrintPage, stays text. lastPrintPage follows
// the markers taken.
BookInputLine readBookInputLine(const std::string& line, long& lastPrintPage);

// True when the line would be read as a heading or a print page marker.
bool isBookMarkup(const std::string& line);
