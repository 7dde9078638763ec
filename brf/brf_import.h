// brf/brf_import.h - a BRF file turned into a BASE file.
#pragma once

constexpr int DefaultImportLayout = 3222;  // 32 cells per line, 22 lines per page

struct ImportOptions {
  const char* brfPath = "";   // the BRF file read
  const char* basePath = "";  // the BASE file written
  int layoutCode = DefaultImportLayout;  // cells * 100 + lines of the new file
};

// Reads the BRF file twice. The first pass checks it: every byte that is no braille code
// character is reported with its line and column, and then nothing is written, the BASE
// file not even created. The second writes the BASE file through state.brailleFile: a
// header with the layout, the lines with CR LF, every page but the last filled up to
// linesPerPage lines with filler lines, and the page count. Returns 0, or 1 after a
// message naming the file.
int importBrf(const ImportOptions& options);

// The layout of "--layout": exactly four digits, cells per line and lines per page, each
// at least 2. Returns cells * 100 + lines, or 0 when text is no such layout.
int parseImportLayout(const char* text);
