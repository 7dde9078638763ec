// brf/html_export.h - a BASE file drawn as a self-contained HTML page, one sheet a page.
#pragma once

enum class Paper { A4, B5 };

struct HtmlExportOptions {
  const char* basePath = "";  // the BASE file read
  const char* htmlPath = "";  // the HTML file written
  int cellWidth = 600;        // hundredths of a millimetre
  int cellHeight = 1000;
  Paper paper = Paper::A4;    // the printed page (@page)
  bool mirror = false;        // the writing side: lines right to left, dots 1 2 3 <-> 4 5 6
  long firstPage = 1;         // 1-based, both included; lastPage 0: to the end
  long lastPage = 0;
};

// Writes one HTML5 document (UTF-8, inline CSS and SVG, nothing fetched): a line with the
// layout and page count, then a sheet for every page in the range, every cell drawn to
// scale from one SVG symbol per dot pattern, its reading (from TENJI.DAT and ZEN2ZEN.DAT,
// as the page display shows a lone cell) under it, and each line's text with its braille
// patterns beside the drawing. A file that is no BASE file, a book without lines, a range
// outside the book or an output that is the input: a message, 1, and no file written.
// A byte that is no braille code is drawn as a marked cell and reported. Returns 0 or 1.
int exportHtml(const HtmlExportOptions& options);

// "W,H" in millimetres (as "6,10" or "6.5,10.5", at most two decimals, each above 0 and
// at most 100) into hundredths; false when it is not two such numbers.
bool parseCellSize(const char* text, int& width, int& height);

// "A-B" or "A" (1-based, A <= B) into first and last; false when it is not.
bool parsePageRange(const char* text, long& first, long& last);

// The dot bits as the writing side shows them: dots 1 2 3 and 4 5 6 change places.
constexpr int mirroredDots(int bits) { return ((bits & 0x07) << 3) | ((bits >> 3) & 0x07); }
