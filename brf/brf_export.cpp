// brf/brf_export.cpp - BASE body lines out as BRF: line by line, pages by counting lines.
#include "brf/brf_export.h"

#include <string>

#include "brf/brf_code.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/header.h"
#include "platform/same_file.h"
#include "services/tool_output.h"
#include "services/tool_report.h"

namespace {

// The body line being copied; lines longer than a read arrive in pieces.
struct LineCopy {
  long number = 0;      // 0-based body line, counted over the whole file
  long cells = 0;       // bytes of the line so far
  long badColumn = 0;   // 1-based column of the first byte that is no code, 0 none
  unsigned char badByte = 0;
  bool keep = true;     // written, or left out as a page line
  bool open = false;    // begun and not yet ended
  bool repaging = false;  // lines go to a Repager instead of straight to the file
  long cellLimit = 0;     // longer lines are reported
  long strayEndMarks = 0;  // 0x1A bytes passed over in the line
  std::string text;     // the kept line, when lines are paged anew
};

struct ExportTotals {
  long linesWritten = 0;
  long pages = 0;         // BRF pages begun
};

// Lines paged anew for another page length. Filler lines are held back until a line of
// text follows on the same BASE page; at the end of that page they were a page break.
struct Repager {
  long linesPerPage = 0;  // of the BRF page
  long onPage = 0;        // lines on the current BRF page
  long heldFillers = 0;
  long textOnBasePage = 0;
  bool breakDue = false;  // the BASE page before ended early: the next line starts a page
};

const std::string FillerLine(FillerLineText, sizeof FillerLineText - 2);  // without its line end

bool openBrf(const ExportOptions& options) {
  if (isSameFile(options.basePath, options.brfPath)) {
    reportProblem("%s: is the BASE file itself; not written", options.brfPath);
    return false;
  }
  if (!holdToolOutputs({options.brfPath})) return false;
  if (!openToolOutput(state.textFile, options.brfPath, "w")) {
    reportProblem("%s: cannot create the BRF file", options.brfPath);
    return false;
  }
  return true;
}

void startBrfPage(ExportTotals& totals) {
  if (totals.pages > 0) state.textFile.writeByte(FormFeed);
  ++totals.pages;
}

void writeRepagedLine(Repager& pager, ExportTotals& totals, const std::string& text) {
  if (totals.pages == 0 || pager.breakDue || pager.onPage >= pager.linesPerPage) {
    startBrfPage(totals);
    pager.onPage = 0;
    pager.breakDue = false;
  }
  state.textFile.write(text.data(), text.size());
  state.textFile.writeByte('\n');
  ++pager.onPage;
  ++totals.linesWritten;
}

void writeHeldFillers(Repager& pager, ExportTotals& totals) {
  for (; pager.heldFillers > 0; --pager.heldFillers) writeRepagedLine(pager, totals, FillerLine);
}

void takeRepagedLine(Repager& pager, ExportTotals& totals, const std::string& text) {
  if (text == FillerLine) {
    ++pager.heldFillers;
    return;
  }
  writeHeldFillers(pager, totals);
  writeRepagedLine(pager, totals, text);
  ++pager.textOnBasePage;
}

// A BASE page that ended with filler lines ended early; one of nothing but filler lines
// is a blank page, which stays a page of its own.
void endBasePage(Repager& pager, ExportTotals& totals) {
  if (pager.heldFillers > 0 && pager.textOnBasePage == 0) {
    startBrfPage(totals);
    pager.onPage = 0;
  }
  if (pager.heldFillers > 0) pager.breakDue = true;
  pager.heldFillers = 0;
  pager.textOnBasePage = 0;
}

void beginLine(LineCopy& copy, const ExportOptions& options) {
  const long lineInPage = copy.number % state.place.linesPerPage;
  if (lineInPage == 0 && copy.number > 0 && options.formFeeds && options.layoutCode == 0) {
    state.textFile.writeByte(FormFeed);
  }
  copy.keep = options.pageLines || lineInPage != 0;
  copy.cells = copy.badColumn = copy.strayEndMarks = 0;
  copy.open = true;
}

void addPiece(LineCopy& copy, const char* bytes, int size) {
  for (int i = 0; i < size && copy.badColumn == 0; ++i) {
    if (isBrailleCode(static_cast<unsigned char>(bytes[i]))) continue;
    copy.badColumn = copy.cells + i + 1;
    copy.badByte = static_cast<unsigned char>(bytes[i]);
  }
  copy.cells += size;
  if (!copy.keep) return;
  if (copy.repaging) {
    copy.text.append(bytes, static_cast<std::size_t>(size));
  } else {
    state.textFile.write(bytes, static_cast<std::size_t>(size));
  }
}

void reportLine(const LineCopy& copy, const char* path) {
  const long page = copy.number / state.place.linesPerPage + 1, line = copy.number % state.place.linesPerPage + 1;
  if (copy.cells > copy.cellLimit) {
    reportFinding("%s: page %ld, line %ld: %ld cells, more than the %ld of a line", path, page, line,
                  copy.cells, copy.cellLimit);
  }
  if (copy.badColumn != 0) {
    reportFinding("%s: page %ld, line %ld, column %ld: byte 0x%02X is no braille code character", path,
                  page, line, copy.badColumn, copy.badByte);
  }
  reportStrayEndMarks(path, page, line, copy.strayEndMarks);
}

void endLine(LineCopy& copy, Repager& pager, ExportTotals& totals, const char* path) {
  if (copy.keep && copy.repaging) {
    takeRepagedLine(pager, totals, copy.text);
  } else if (copy.keep) {
    state.textFile.writeByte('\n');
    ++totals.linesWritten;
  }
  copy.text.clear();
  reportLine(copy, path);
  ++copy.number;
  copy.open = false;
  if (copy.repaging && copy.number % state.place.linesPerPage == 0) endBasePage(pager, totals);
}

// A last line without its line end is ended in the BRF file all the same. Filler lines
// still held at the end of an unfinished last page are no page break: they are written.
void copyBody(const ExportOptions& options, LineCopy& copy, ExportTotals& totals) {
  Repager pager;
  pager.linesPerPage = layoutLines(options.layoutCode);
  char piece[WorkLineSize];
  int size;
  while ((size = state.brailleFile.readLine(piece, WorkLineSize)) > 0) {
    const bool ends = piece[size - 1] == '\n';
    if (!copy.open) beginLine(copy, options);
    copy.strayEndMarks += state.brailleFile.takeStrayEndMarks();
    addPiece(copy, piece, ends ? size - 1 : size);
    if (ends) endLine(copy, pager, totals, options.basePath);
  }
  if (copy.open) endLine(copy, pager, totals, options.basePath);
  if (copy.repaging) writeHeldFillers(pager, totals);
  // An interpoint embosser takes a form feed as the end of a side, the last one's too.
  const bool anyPage = copy.repaging ? totals.pages > 0 : copy.number > 0;
  if (options.duplex && anyPage) state.textFile.writeByte(FormFeed);
}

bool finishBrf(const char* path) {
  // A cut BRF file would be embossed as if it were whole: the old file stays instead.
  if (finishToolOutput(state.textFile, true)) return true;
  reportProblem("%s: cannot write the BRF file", path);
  return false;
}

}  // namespace

bool openBaseToRead(const char* path) {
  // The exports to PEF and HTML read the body twice: a pipe is taken in whole first.
  if (!state.brailleFile.openInput(path)) {
    reportProblem("%s: cannot open the BASE file", path);
    return false;
  }
  // An empty file would be given a header; an export only reads.
  if (state.brailleFile.length() == 0 || readOrCreateHeader() != 0) {
    reportProblem("%s: not a BASE file (the first line is not a valid header)", path);
    return false;
  }
  state.brailleFile.passStrayEndMarks();  // the exports report each one (brf/base_lines.h)
  if (state.place.cellsPerLine < 1 || state.place.linesPerPage < 1) {
    reportProblem("%s: the header's layout %02d%02d has no room for a cell", path,
                  state.place.cellsPerLine, state.place.linesPerPage);
    return false;
  }
  return true;
}

int exportBrf(const ExportOptions& options) {
  resetFindings();
  if (!openBaseToRead(options.basePath) || !openBrf(options)) {
    closeAllStreams();
    return 1;
  }
  LineCopy copy;
  copy.repaging = options.layoutCode != 0;
  copy.cellLimit = copy.repaging ? layoutCells(options.layoutCode) : state.place.cellsPerLine;
  ExportTotals totals;
  copyBody(options, copy, totals);
  reportHiddenFindings(options.basePath);
  state.brailleFile.close();
  if (!finishBrf(options.brfPath)) return 1;
  const long pages = copy.repaging ? totals.pages : (copy.number + state.place.linesPerPage - 1) / state.place.linesPerPage;
  if (options.duplex) reportDuplex(options.brfPath, pages);
  if (copy.repaging) {
    reportResult("%s: %ld pages of %d cells and %d lines, %ld lines\n", options.brfPath, totals.pages,
                 layoutCells(options.layoutCode), layoutLines(options.layoutCode), totals.linesWritten);
  } else {
    reportResult("%s: %ld pages, %ld lines\n", options.brfPath, pages, totals.linesWritten);
  }
  return 0;
}
