// brf/brf_export.h - the body lines of a BASE file written as a BRF file.
#pragma once

struct ExportOptions {
  const char* basePath = "";  // the BASE file read
  const char* brfPath = "";   // the BRF file written
  bool pageLines = true;      // false: line 0 of every page is left out
  bool formFeeds = true;      // a form feed between pages
};

// Reads the BASE file through state.brailleFile (its header sets cellsPerLine and
// linesPerPage) and writes the BRF file through state.textFile: every body line with
// CR LF, a form feed before the first line of every page but the first. Lines longer than
// cellsPerLine and bytes that are no braille code are reported; the file is written all
// the same. Returns 0, or 1 after a message naming the file that failed.
int exportBrf(const ExportOptions& options);
