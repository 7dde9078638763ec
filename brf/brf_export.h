// brf/brf_export.h - the body lines of a BASE file written as a BRF file.
#pragma once

struct ExportOptions {
  const char* basePath = "";  // the BASE file read
  const char* brfPath = "";   // the BRF file written
  bool pageLines = true;      // false: line 0 of every page is left out
  bool formFeeds = true;      // a form feed between pages
  int layoutCode = 0;         // cells * 100 + lines of the embosser's page; 0: the file's pages
  bool duplex = false;        // interpoint: a form feed after every page, the last too
};

// Reads the BASE file through state.brailleFile (its header sets cellsPerLine and
// linesPerPage) and writes the BRF file through state.textFile: every body line with
// CR LF, a form feed before the first line of every page but the first. Lines longer than
// cellsPerLine and bytes that are no braille code are reported; the file is written all
// the same. Duplex, a form feed ends every page, the last one too, and the sheet count
// is said on standard error. With a layout the lines are paged anew: a form feed before every line that
// would be line LL + 1 of a page, and where a page of the BASE file ended early with
// filler lines (a page break) the BRF page ends too, those filler lines left out; lines
// longer than CC cells are reported, never cut. The BASE file is only read. Returns 0,
// or 1 after a message naming the file that failed.
int exportBrf(const ExportOptions& options);

// Opens the BASE file for reading as state.brailleFile and reads its header (the layout
// into cellsPerLine and linesPerPage); false after a message when it is no BASE file or
// its layout has no room for a cell.
bool openBaseToRead(const char* path);
