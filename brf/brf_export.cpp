// brf/brf_export.cpp - BASE body lines out as BRF: line by line, pages by counting lines.
#include "brf/brf_export.h"

#include "brf/brf_code.h"
#include "brf/brf_report.h"
#include "frame/run_state.h"
#include "pagefile/header.h"
#include "platform/byte_file.h"
#include "platform/same_file.h"

namespace {

// The body line being copied; lines longer than workLine arrive in pieces.
struct LineCopy {
  long number = 0;      // 0-based body line, counted over the whole file
  long cells = 0;       // bytes of the line so far
  long badColumn = 0;   // 1-based column of the first byte that is no code, 0 none
  unsigned char badByte = 0;
  bool keep = true;     // written, or left out as a page line
  bool open = false;    // begun and not yet ended
};

struct ExportTotals {
  long linesWritten = 0;
};

bool openBase(const char* path) {
  if (!state.brailleFile.open(path, "r")) {
    reportProblem("%s: cannot open the BASE file", path);
    return false;
  }
  // An empty file would be given a header; an export only reads.
  if (state.brailleFile.length() == 0 || readOrCreateHeader() != 0) {
    reportProblem("%s: not a BASE file (the first line is not a valid header)", path);
    return false;
  }
  if (state.cellsPerLine < 1 || state.linesPerPage < 1) {
    reportProblem("%s: the header's layout %02d%02d has no room for a cell", path,
                  state.cellsPerLine, state.linesPerPage);
    return false;
  }
  return true;
}

bool openBrf(const ExportOptions& options) {
  if (isSameFile(options.basePath, options.brfPath)) {
    reportProblem("%s: is the BASE file itself; not written", options.brfPath);
    return false;
  }
  if (!state.textFile.open(options.brfPath, "w")) {
    reportProblem("%s: cannot create the BRF file", options.brfPath);
    return false;
  }
  return true;
}

void beginLine(LineCopy& copy, const ExportOptions& options) {
  const long lineInPage = copy.number % state.linesPerPage;
  if (lineInPage == 0 && copy.number > 0 && options.formFeeds) state.textFile.writeByte(FormFeed);
  copy.keep = options.pageLines || lineInPage != 0;
  copy.cells = copy.badColumn = 0;
  copy.open = true;
}

void addPiece(LineCopy& copy, const char* bytes, int size) {
  for (int i = 0; i < size && copy.badColumn == 0; ++i) {
    if (isBrailleCode(static_cast<unsigned char>(bytes[i]))) continue;
    copy.badColumn = copy.cells + i + 1;
    copy.badByte = static_cast<unsigned char>(bytes[i]);
  }
  copy.cells += size;
  if (copy.keep) state.textFile.write(bytes, static_cast<std::size_t>(size));
}

void reportLine(const LineCopy& copy, const char* path) {
  const long page = copy.number / state.linesPerPage + 1, line = copy.number % state.linesPerPage + 1;
  if (copy.cells > state.cellsPerLine) {
    reportFinding("%s: page %ld, line %ld: %ld cells, more than the %d of a line", path, page, line,
                  copy.cells, state.cellsPerLine);
  }
  if (copy.badColumn != 0) {
    reportFinding("%s: page %ld, line %ld, column %ld: byte 0x%02X is no braille code character", path,
                  page, line, copy.badColumn, copy.badByte);
  }
}

void endLine(LineCopy& copy, ExportTotals& totals, const char* path) {
  if (copy.keep) {
    state.textFile.writeByte('\n');
    ++totals.linesWritten;
  }
  reportLine(copy, path);
  ++copy.number;
  copy.open = false;
}

// A last line without its line end is ended in the BRF file all the same.
void copyBody(const ExportOptions& options, LineCopy& copy, ExportTotals& totals) {
  char* piece = state.workLine;
  int size;
  while ((size = state.brailleFile.readLine(piece, WorkLineSize)) > 0) {
    const bool ends = piece[size - 1] == '\n';
    if (!copy.open) beginLine(copy, options);
    addPiece(copy, piece, ends ? size - 1 : size);
    if (ends) endLine(copy, totals, options.basePath);
  }
  if (copy.open) endLine(copy, totals, options.basePath);
}

bool finishBrf(const char* path) {
  const bool written = state.textFile.flush() && !state.textFile.hasError();
  state.textFile.close();
  if (written) return true;
  removeFile(path);  // a cut BRF file would be embossed as if it were whole
  reportProblem("%s: cannot write the BRF file", path);
  return false;
}

}  // namespace

int exportBrf(const ExportOptions& options) {
  resetFindings();
  if (!openBase(options.basePath) || !openBrf(options)) {
    closeAllStreams();
    return 1;
  }
  LineCopy copy;
  ExportTotals totals;
  copyBody(options, copy, totals);
  reportHiddenFindings(options.basePath);
  state.brailleFile.close();
  if (!finishBrf(options.brfPath)) return 1;
  const long pages = (copy.number + state.linesPerPage - 1) / state.linesPerPage;
  reportResult("%s: %ld pages, %ld lines\n", options.brfPath, pages, totals.linesWritten);
  return 0;
}
