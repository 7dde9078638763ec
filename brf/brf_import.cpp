// brf/brf_import.cpp - BRF in, BASE out: a checking pass, then a writing pass.
#include "brf/brf_import.h"

#include "brf/brf_code.h"
#include "brf/brf_reader.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/cell_writer.h"
#include "pagefile/header.h"
#include "platform/same_file.h"
#include "services/layout_code.h"
#include "services/tool_output.h"
#include "services/tool_report.h"

namespace {

constexpr int UnpagedLines = 25;  // lines per page of a file without form feeds

// Where the walk through the BRF file stands in the BASE file it makes.
struct ImportWalk {
  bool writing = false;     // false: the checking pass, which only counts and reports
  const char* path = "";    // the BRF file, for the messages
  long badBytes = 0;        // bytes that are no braille code character
  long lowerCase = 0;       // lower-case codes read as their capitals
  long baseLines = 0;       // body lines of the BASE file so far, filler lines included
  long linesOnPage = 0;     // lines of the current BRF page so far
  long brfPage = 1;         // the BRF page being read, 1-based
  long cells = 0;           // bytes of the current line so far
  bool breakPending = false;  // a form feed came; its page is filled once more follows
  CellWriter* out = nullptr;  // the page writer of the writing pass
};

void writeFiller(ImportWalk& walk, long count) {
  walk.baseLines += count;
  if (walk.writing) walk.out->putFillerLines(count);
}

// The page break of the editor: the rest of the page becomes filler lines. A BRF page of
// no lines (two form feeds in a row) becomes a whole page of them; one that ran on past
// a page of the layout is filled up to the end of the page it ended on.
void fillPage(ImportWalk& walk) {
  const long lines = state.place.linesPerPage;
  const long rest = walk.linesOnPage % lines;
  writeFiller(walk, walk.linesOnPage == 0 ? lines : rest == 0 ? 0 : lines - rest);
  walk.linesOnPage = 0;
  ++walk.brfPage;
  walk.breakPending = false;
}

// A page break counts only when something follows: a form feed at the end of the file
// adds no empty page.
void startLineIfDue(ImportWalk& walk) {
  if (walk.cells == 0 && walk.breakPending) fillPage(walk);
}

// The cells of a run, each as its capital; false after reporting those that are no cell.
bool checkRun(ImportWalk& walk, const unsigned char* run, long count, const BrfReader& reader, char* upper) {
  bool good = true;
  const long firstColumn = reader.column() - count + 1;
  for (long i = 0; i < count; ++i) {
    const unsigned char byte = run[i];
    const unsigned char c = upperCaseCode(byte);
    upper[i] = static_cast<char>(c);
    if (isLowerCaseCode(byte)) ++walk.lowerCase;
    if (isBrailleCode(c)) continue;
    good = false;
    ++walk.badBytes;
    reportFinding("%s: line %ld, column %ld: byte 0x%02X is not one of the 64 braille code characters",
                  walk.path, reader.line(), firstColumn + i, c);
  }
  return good;
}

// A cell and the cells behind it on its line, as far as the reader holds them: one check
// and one copy for the run instead of a token and a copy a cell.
void takeCell(ImportWalk& walk, BrfReader& reader) {
  startLineIfDue(walk);
  char upper[BrfReader::RunSize + 1];
  const unsigned char first = reader.byte();
  checkRun(walk, &first, 1, reader, upper);
  long count = 0;
  const unsigned char* run = reader.moreCells(count);
  checkRun(walk, run, count, reader, upper + 1);
  walk.cells += count + 1;
  // A line longer than the layout stays whole, as the checks told.
  if (walk.writing) walk.out->copyCells(upper, static_cast<std::size_t>(count + 1));
}

void reportLongLine(const ImportWalk& walk, long line) {
  if (walk.writing) return;  // the checking pass has told it already
  if (walk.cells > state.place.cellsPerLine) {
    reportFinding("%s: line %ld: %ld cells, more than the %d of a line", walk.path, line, walk.cells,
                  state.place.cellsPerLine);
  }
  if (walk.linesOnPage == state.place.linesPerPage + 1) {
    reportFinding("%s: line %ld: page %ld has more than %d lines and runs on into the next page",
                  walk.path, line, walk.brfPage, state.place.linesPerPage);
  }
}

void takeLineEnd(ImportWalk& walk, const BrfReader& reader) {
  startLineIfDue(walk);
  if (walk.writing) walk.out->endLine();
  ++walk.linesOnPage;
  ++walk.baseLines;
  reportLongLine(walk, reader.line());
  walk.cells = 0;
}

void takePageBreak(ImportWalk& walk) {
  if (walk.breakPending) fillPage(walk);
  walk.breakPending = true;
}

void walkBrf(BrfReader& reader, ImportWalk& walk) {
  for (;;) {
    switch (reader.next()) {
      case BrfToken::Cell: takeCell(walk, reader); break;
      case BrfToken::LineEnd: takeLineEnd(walk, reader); break;
      case BrfToken::PageBreak: takePageBreak(walk); break;
      case BrfToken::End: return;
    }
  }
}

long pageCount(long lines) {
  const long pages = (lines + state.place.linesPerPage - 1) / state.place.linesPerPage;
  return pages < 1 ? 1 : pages;
}

// The checking pass; true when the BASE file may be written.
bool checkBrf(BrfReader& reader, const ImportOptions& options) {
  ImportWalk walk;
  walk.path = options.brfPath;
  walkBrf(reader, walk);
  reportHiddenFindings(options.brfPath);
  if (reader.readFailed()) {
    reportProblem("%s: cannot read the BRF file", options.brfPath);
    return false;
  }
  if (walk.lowerCase > 0) {
    reportProblem("%s: lower-case codes read as their capitals, the same cells (%ld of them)", options.brfPath,
                  walk.lowerCase);
  }
  if (walk.badBytes > 0) {
    reportProblem("%s: %ld bytes are no braille code characters; %s not written", options.brfPath,
                  walk.badBytes, options.basePath);
    return false;
  }
  if (pageCount(walk.baseLines) > MaxPageCount) {
    reportProblem("%s: %ld pages, more than the %d a BASE file can count; %s not written",
                  options.brfPath, pageCount(walk.baseLines), MaxPageCount, options.basePath);
    return false;
  }
  return true;
}

// The writing pass; the file has passed the checks, so it only has to be copied.
bool writeBase(BrfReader& reader, const ImportOptions& options) {
  reader.rewind();
  ImportWalk walk;
  walk.writing = true;
  walk.path = options.brfPath;
  {
    PagePlace place = startOfBody();
    CellWriter writer(state.brailleFile, place, CellWriterOptions{});
    walk.out = &writer;
    walkBrf(reader, walk);
  }  // all written through to the stream
  return finishBase(options.basePath, !reader.readFailed());
}

// The layout the file shows: its longest line, and its longest page when form feeds
// divide it into pages. Form feeds are counted as the import walk counts them.
int measureLayout(BrfReader& reader, const char* path) {
  long cells = 0, longestLine = 0, lines = 0, longestPage = 0;
  bool formFeeds = false;
  for (BrfToken token; (token = reader.next()) != BrfToken::End;) {
    if (token == BrfToken::Cell) ++cells;
    if (token == BrfToken::LineEnd) {
      if (cells > longestLine) longestLine = cells;
      cells = 0;
      ++lines;
    }
    if (token == BrfToken::PageBreak) {
      formFeeds = true;
      if (lines > longestPage) longestPage = lines;
      lines = 0;
    }
  }
  if (lines > longestPage) longestPage = lines;
  reader.rewind();
  const int code = clampLayoutPart(longestLine) * 100 + clampLayoutPart(formFeeds ? longestPage : UnpagedLines);
  reportProblem("%s: no --layout given; the file's own is %04d: %d cells per line (its longest line), "
                "%d lines per page (%s)", path, code, layoutCells(code), layoutLines(code),
                formFeeds ? "its longest page" : "it has no form feeds");
  return code;
}

}  // namespace

int importBrf(const ImportOptions& given) {
  resetFindings();
  BrfReader reader;
  if (!reader.open(given.brfPath)) {
    reportProblem("%s: cannot open the BRF file", given.brfPath);
    return 1;
  }
  ImportOptions options = given;
  if (options.layoutCode == 0) options.layoutCode = measureLayout(reader, options.brfPath);
  applyLayoutCode(options.layoutCode);  // the checks measure lines and pages with it
  if (!checkBrf(reader, options) || !createBase(options.brfPath, "BRF", options.basePath, options.layoutCode) ||
      !writeBase(reader, options)) {
    closeAllStreams();
    return 1;
  }
  reportResult("%s: %d pages of %d cells and %d lines\n", options.basePath, state.place.page, state.place.cellsPerLine,
               state.place.linesPerPage);
  return 0;
}

bool createBase(const char* sourcePath, const char* sourceKind, const char* basePath, int layoutCode) {
  if (isSameFile(sourcePath, basePath)) {
    reportProblem("%s: is the %s file itself; not written", basePath, sourceKind);
    return false;
  }
  if (!holdToolOutputs({basePath})) return false;
  state.settings.layoutCode = static_cast<std::int16_t>(layoutCode);
  if (!openToolOutput(state.brailleFile, basePath, "w+") || readOrCreateHeader() != 0) {
    reportProblem("%s: cannot create the BASE file", basePath);
    finishToolOutput(state.brailleFile, false);
    return false;
  }
  return true;
}

bool finishBase(const char* basePath, bool readOk) {
  updatePageCount();
  // Half a BASE file would be edited as if it were whole: the old file stays instead.
  if (finishToolOutput(state.brailleFile, readOk)) return true;
  reportProblem("%s: cannot write the BASE file", basePath);
  return false;
}
