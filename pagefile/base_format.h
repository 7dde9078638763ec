// pagefile/base_format.h - offsets and lengths of the BASE page file.
#pragma once

constexpr int HeaderLength = 512;       // header line without its line end
constexpr int FillerLength = 504;       // blanks in front of the counts
constexpr int PageCountOffset = 504;    // four digits of the page count
constexpr int LayoutOffset = 508;       // two digits cells per line, two digits lines per page
constexpr long BodyOffset = 514;        // first braille line, behind the header's CR LF
constexpr int MaxPageCount = 9999;      // the page count has four digits
constexpr int MinLayoutCode = 202;      // a layout number below this means "none given"
constexpr int MaxLayoutCode = 9999;
constexpr int MaxLayoutPart = 99;       // cells per line and lines per page have two digits each

// A layout number is cells per line * 100 + lines per page, as the header's four digits.
constexpr int layoutCells(int code) { return code / 100; }
constexpr int layoutLines(int code) { return code % 100; }

// What the editor and the conversions write for a page line, and for filler lines.
constexpr char PageLineText[] = "                           #\n";  // 27 blanks, "#" as cell 28
constexpr char FillerLineText[] = "  \n";                          // two blank cells
