// brf/brf_import.h - a BRF file turned into a BASE file.
#pragma once

struct ImportOptions {
  const char* brfPath = "";   // the BRF file read
  const char* basePath = "";  // the BASE file written
  int layoutCode = 0;         // cells * 100 + lines of the new file; 0: the file's own
};

// Without a layout the BRF file is first read for the one it shows (its longest line;
// its longest page, or 25 lines when it has no form feeds; each 2 to 99), which is named
// on standard error. A checking pass then reports every byte that is no braille code
// character with its line and column, and nothing is written, the BASE file not even
// created; lower-case codes count as their capitals, which is said once. The writing
// pass writes the BASE file through state.brailleFile: a header with the layout, the
// lines with CR LF, every page but the last filled up to linesPerPage lines with filler
// lines, and the page count. Returns 0, or 1 after a message naming the file.
int importBrf(const ImportOptions& options);

// Creates the BASE file as state.brailleFile with a header of the layout, refusing the
// file read itself (a sourceKind file, "BRF" or "PEF"); false after a message.
bool createBase(const char* sourcePath, const char* sourceKind, const char* basePath, int layoutCode);
// Writes the page count, flushes and closes; a file that could not be written whole (or
// whose source failed to read, readOk false) is removed. False after a message.
bool finishBase(const char* basePath, bool readOk);
