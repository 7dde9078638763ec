// pagefile/page_line.h - the page line: what writers put on line 0 of a page, and how a reader knows one.
#pragma once

#include <cstddef>

// Room for the longest page line of a layout (99 cells), its line end and the NUL.
constexpr int PageLineSize = 102;

// Writes the page line of the 1-based page number for lines of cellsPerLine cells into
// out, "\n" included. Unnumbered it is PageLineText. Numbered it is blanks, then the number
// sign and the digits as the cells A (1) to J (0), the last digit at cell cellsPerLine;
// a number that leaves no blank in front of it gives a line of cellsPerLine blanks.
void formatPageLine(char (&out)[PageLineSize], long number, int cellsPerLine, bool numbered);

// True when the cells (length bytes, no line end) form a page line as the editor, the
// conversions and G write it: one or more blanks, optionally followed by the number sign
// and digit cells A to J up to the end.
bool isPageLine(const char* cells, std::size_t length);
