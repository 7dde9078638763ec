// brf/pef_export.h - a BASE file written as a PEF 1.0 document.
#pragma once

struct PefExportOptions {
  const char* basePath = "";  // the BASE file read
  const char* pefPath = "";   // the PEF file written
  bool pageLines = true;      // false: line 0 of every page is left out
  bool duplex = false;        // the volume is for both sides of the paper
};

// Reads the BASE file twice through state.brailleFile. The first pass checks it: a byte
// that is no braille code character (lower case counts as its capital) is reported with
// its page, line and column, and then nothing is written; lines longer than the
// header's cells per line are reported, and the PEF pages are made as wide as the
// longest. The second writes the PEF file through state.textFile: UTF-8, one volume of
// one section, a page for every BASE page and a row of braille patterns for every line,
// and the metadata: format, identifier, the title from the file name and today's date.
// Duplex, the volume says so (each page one side of a sheet, no blank page added) and
// the sheet count is said on standard error. Returns 0, or 1 after a message naming the file.
int exportPef(const PefExportOptions& options);
