// brf/pef_import.h - a PEF 1.0 document turned into a BASE file.
#pragma once

// The work of reading a document, counted for whoever asks.
struct PefReadCounts {
  int parses = 0;            // parses of the document begun
  long long heldOver = 0;    // bytes the parser still held, unparsed, each time it was given
                             // more: it scans them again
};

struct PefImportOptions {
  const char* pefPath = "";   // the PEF file read
  const char* basePath = "";  // the BASE file written
  int layoutCode = 0;         // cells * 100 + lines of the new file; 0: the PEF's page size
  PefReadCounts* counts = nullptr;  // when given, the work is counted there
};

// Without a layout the BASE file takes the largest cols and rows of the document (each 2
// to 99, named on standard error): it is written with the first volume's as the document
// is read, and when a later page is larger the file is read to its end for the largest
// and once more to write (a pipe, which cannot be read again, is then refused with
// status 1). With a layout, or when the first volume's page is the largest, the document
// is read once, so a pipe may give it. The pass that writes checks too: a document that
// is not well-formed XML, is no PEF, has a row longer than the cols of its page, a page of
// more rows than its rows, or a row that holds anything but six-dot braille patterns
// (named by its code point) is refused with the line and the reason, and nothing is
// written (the BASE file, made under a scratch name, is dropped). It writes every PEF
// page as a BASE page, each row as a line of code characters; every page but the last is
// filled up to linesPerPage lines with filler lines, as the import of a BRF file fills
// them. Time and memory grow with the document (an element of any number of
// attributes included). Returns 0, or 1 after a message naming the file.
int importPef(const PefImportOptions& options);

// True when the file name ends in ".pef", in any case.
bool hasPefName(const char* path);
