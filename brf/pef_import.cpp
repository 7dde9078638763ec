// brf/pef_import.cpp - PEF in, BASE out, through libxml2's streaming reader.
#include "brf/pef_import.h"

#include <libxml/xmlreader.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "brf/brf_code.h"
#include "brf/brf_import.h"
#include "brf/pef_format.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/cell_writer.h"
#include "pagefile/header.h"
#include "platform/byte_file.h"
#include "platform/utf8_to_sjis.h"
#include "services/layout_code.h"
#include "services/tool_output.h"
#include "services/tool_report.h"

namespace {

constexpr int ReasonSize = 256;

// The elements of a PEF body, each inside the one before.
enum class Level { Outside, Pef, Head, Body, Volume, Section, Page, Row };

struct PefWalk {
  bool writing = false;      // the BASE file is written as the document is read
  bool checking = true;      // findings are told (a second pass has told them already)
  const char* path = "";
  Level level = Level::Outside;
  int headDepth = 0;         // elements open inside head, which may hold anything
  long volumeCols = 0, volumeRows = 0;
  long cols = 0, rows = 0;   // of the pages of the current section
  long largestCols = 0, largestRows = 0;
  long pages = 0;            // pages begun
  long rowsOnPage = 0;
  long baseLines = 0;        // body lines of the BASE file, filler lines included
  std::string row;           // code characters of the row being read
  long rowLine = 0;
  bool failed = false;       // the first problem has been told
  bool peek = false;         // only the first volume's page size is wanted: nothing told
  bool stop = false;         // the peek has what it wants
  CellWriter* out = nullptr;  // the page writer of the writing pass
};

void refuse(PefWalk& walk, long line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void refuse(PefWalk& walk, long line, const char* format, ...) {
  if (walk.failed) return;
  walk.failed = true;
  if (walk.peek) return;
  char reason[ReasonSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(reason, sizeof reason, format, args);
  va_end(args);
  reportProblem("%s: line %ld: %s", walk.path, line, reason);
}

// libxml2's first complaint is the reason a document is not well-formed.
void noteXmlError(void* context, xmlErrorPtr error) {
  auto& walk = *static_cast<PefWalk*>(context);
  if (error == nullptr || error->level < XML_ERR_ERROR) return;
  std::string message = error->message != nullptr ? error->message : "not well-formed";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  // The streaming reader says this of a document cut off with its elements still open.
  if (walk.level != Level::Outside && message == "Extra content at the end of the document") {
    message = "the document ends before its elements are closed";
  }
  refuse(walk, error->line, "not well-formed XML: %s", message.c_str());
}

int readBytes(void* context, char* buffer, int size) {
  const long got = static_cast<ByteFile*>(context)->read(reinterpret_cast<unsigned char*>(buffer), size);
  return got < 0 ? -1 : static_cast<int>(got);
}

int keepOpen(void*) { return 0; }  // the ByteFile is closed by its owner

long nodeLine(xmlTextReaderPtr reader) {
  const xmlNodePtr node = xmlTextReaderCurrentNode(reader);
  const long line = node != nullptr ? xmlGetLineNo(node) : -1;
  return line > 0 ? line : xmlTextReaderGetParserLineNumber(reader);
}

bool isPefElement(xmlTextReaderPtr reader, const char* name) {
  const auto* uri = reinterpret_cast<const char*>(xmlTextReaderConstNamespaceUri(reader));
  const auto* local = reinterpret_cast<const char*>(xmlTextReaderConstLocalName(reader));
  return uri != nullptr && local != nullptr && std::strcmp(uri, PefNamespace) == 0 && std::strcmp(local, name) == 0;
}

// A whole positive number of an attribute, 0 when it is missing or no such number.
long numberAttribute(xmlTextReaderPtr reader, const char* name) {
  xmlChar* value = xmlTextReaderGetAttribute(reader, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) return 0;
  const char* text = reinterpret_cast<const char*>(value);
  long number = 0;
  bool digits = *text != '\0';
  for (const char* p = text; *p != '\0' && digits; ++p) {
    digits = *p >= '0' && *p <= '9' && number < 1000000;
    number = number * 10 + (*p - '0');
  }
  xmlFree(value);
  return digits ? number : 0;
}

void writeFiller(PefWalk& walk, long count) {
  walk.baseLines += count;
  if (walk.writing) walk.out->putFillerLines(count);
}

// The page before is filled up as the editor's page break fills it; the last page of
// the document is never filled, so an empty last page adds nothing.
void startPage(PefWalk& walk) {
  if (walk.pages > 0) {
    const long lines = state.place.linesPerPage;
    const long rest = walk.rowsOnPage % lines;
    writeFiller(walk, walk.rowsOnPage == 0 ? lines : rest == 0 ? 0 : lines - rest);
  }
  ++walk.pages;
  walk.rowsOnPage = 0;
}

void startRow(PefWalk& walk, long line) {
  walk.row.clear();
  walk.rowLine = line;
  if (++walk.rowsOnPage > walk.rows) {
    refuse(walk, line, "page %ld has more rows than the %ld of its page size", walk.pages, walk.rows);
  }
  if (walk.checking && walk.rowsOnPage == state.place.linesPerPage + 1) {
    reportFinding("%s: line %ld: page %ld has more than %d lines and runs on into the next page", walk.path,
                  line, walk.pages, state.place.linesPerPage);
  }
}

void endRow(PefWalk& walk) {
  const long cells = static_cast<long>(walk.row.size());
  if (cells > walk.cols) {
    refuse(walk, walk.rowLine, "a row of %ld cells, longer than the %ld of its page", cells, walk.cols);
  }
  if (walk.checking && cells > state.place.cellsPerLine && !walk.failed) {
    reportFinding("%s: line %ld: %ld cells, more than the %d of a line", walk.path, walk.rowLine, cells,
                  state.place.cellsPerLine);
  }
  ++walk.baseLines;
  if (walk.writing) {
    walk.out->copyCells(walk.row.data(), walk.row.size());  // a long row stays whole, as the checks told
    walk.out->endLine();
  }
}

void takeSize(PefWalk& walk, xmlTextReaderPtr reader, long& cols, long& rows, long inheritedCols,
              long inheritedRows) {
  const long givenCols = numberAttribute(reader, "cols"), givenRows = numberAttribute(reader, "rows");
  cols = givenCols > 0 ? givenCols : inheritedCols;
  rows = givenRows > 0 ? givenRows : inheritedRows;
  if (cols == 0 || rows == 0) {
    refuse(walk, nodeLine(reader), "a volume needs cols and rows of 1 or more");
    return;
  }
  if (cols > walk.largestCols) walk.largestCols = cols;
  if (rows > walk.largestRows) walk.largestRows = rows;
}

// Each element must stand where PEF puts it; only head may hold elements of any kind.
void openElement(PefWalk& walk, xmlTextReaderPtr reader) {
  const long line = nodeLine(reader);
  const bool empty = xmlTextReaderIsEmptyElement(reader) == 1;
  if (walk.level == Level::Head) {
    if (!empty) ++walk.headDepth;
    return;
  }
  const struct { Level at; const char* name; Level to; } steps[] = {
      {Level::Outside, "pef", Level::Pef}, {Level::Pef, "head", Level::Head}, {Level::Pef, "body", Level::Body},
      {Level::Body, "volume", Level::Volume}, {Level::Volume, "section", Level::Section},
      {Level::Section, "page", Level::Page}, {Level::Page, "row", Level::Row},
  };
  for (const auto& step : steps) {
    if (walk.level != step.at || !isPefElement(reader, step.name)) continue;
    if (step.to == Level::Volume) takeSize(walk, reader, walk.volumeCols, walk.volumeRows, 0, 0);
    if (step.to == Level::Volume && walk.peek) walk.stop = true;
    if (step.to == Level::Section) takeSize(walk, reader, walk.cols, walk.rows, walk.volumeCols, walk.volumeRows);
    if (step.to == Level::Page) startPage(walk);
    if (step.to == Level::Row) startRow(walk, line);
    if (empty && step.to == Level::Row) endRow(walk);
    if (!empty) walk.level = step.to;
    return;
  }
  const auto* name = reinterpret_cast<const char*>(xmlTextReaderConstName(reader));
  refuse(walk, line, walk.level == Level::Outside ? "not a PEF document: its root is <%s>, not <pef> of %s"
                                                  : "<%s> has no place here in a PEF document",
         name != nullptr ? name : "?", PefNamespace);
}

void closeElement(PefWalk& walk) {
  if (walk.level == Level::Head && walk.headDepth > 0) {
    --walk.headDepth;
    return;
  }
  switch (walk.level) {
    case Level::Row: endRow(walk); walk.level = Level::Page; break;
    case Level::Page: walk.level = Level::Section; break;
    case Level::Section: walk.level = Level::Volume; break;
    case Level::Volume: walk.level = Level::Body; break;
    case Level::Head: case Level::Body: walk.level = Level::Pef; break;
    default: walk.level = Level::Outside; break;
  }
}

bool isBlank(const char* text) {
  for (; *text != '\0'; ++text) {
    if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') return false;
  }
  return true;
}

// Row text: six-dot braille patterns only, each becoming its code character.
void takeRowText(PefWalk& walk, const char* text, long line) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  const std::size_t size = std::strlen(text);
  // Six-dot patterns are E2 A0 80 to E2 A0 BF: taken three bytes at a time until
  // anything else, which the general decoding below tells apart.
  std::size_t i = 0;
  const std::size_t start = walk.row.size();
  walk.row.resize(start + size / 3);
  char* cells = walk.row.data() + start;
  std::size_t taken = 0;
  while (i + 2 < size && bytes[i] == 0xE2 && bytes[i + 1] == 0xA0 && (bytes[i + 2] & 0xC0) == 0x80) {
    cells[taken++] = CodeOfDots[bytes[i + 2] & 0x3F];
    i += 3;
  }
  walk.row.resize(start + taken);
  while (i < size && !walk.failed) {
    const int length = utf8SequenceLength(bytes + i, size - i);
    char32_t c = bytes[i];
    if (length == 3) c = ((bytes[i] & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F);
    if (c >= FirstPattern && c <= LastSixDotPattern) {
      walk.row += CodeOfDots[c - FirstPattern];
    } else if (c > LastSixDotPattern && c <= LastPattern) {
      refuse(walk, line, "U+%04X raises dot 7 or 8, which a BASE cell does not have", static_cast<unsigned>(c));
    } else {
      refuse(walk, line, "a row holds U+%04X, which is no braille pattern", static_cast<unsigned>(c));
    }
    i += length > 0 ? static_cast<std::size_t>(length) : 1;
  }
}


void takeText(PefWalk& walk, xmlTextReaderPtr reader) {
  const auto* text = reinterpret_cast<const char*>(xmlTextReaderConstValue(reader));
  if (text == nullptr || walk.level == Level::Head) return;
  if (walk.level == Level::Row) {
    takeRowText(walk, text, nodeLine(reader));
  } else if (!isBlank(text)) {
    refuse(walk, nodeLine(reader), "text outside a row");
  }
}

void takeNode(PefWalk& walk, xmlTextReaderPtr reader) {
  switch (xmlTextReaderNodeType(reader)) {
    case XML_READER_TYPE_ELEMENT: openElement(walk, reader); break;
    case XML_READER_TYPE_END_ELEMENT: closeElement(walk); break;
    case XML_READER_TYPE_TEXT:
    case XML_READER_TYPE_CDATA:
    case XML_READER_TYPE_WHITESPACE:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE: takeText(walk, reader); break;
    case XML_READER_TYPE_DOCUMENT_TYPE:
      // Its entities are the road to documents that grow without end; a PEF has none.
      refuse(walk, nodeLine(reader), "a document type declaration, which a PEF does not use");
      break;
    case XML_READER_TYPE_ENTITY_REFERENCE:
      if (walk.level != Level::Head) refuse(walk, nodeLine(reader), "an entity reference outside the head");
      break;
    default: break;  // comments, processing instructions, the document type
  }
}

// One pass over the document; false after the problem has been told. No network, no
// external entities: a PEF needs neither.
bool walkPef(PefWalk& walk) {
  ByteFile file;
  if (!file.open(walk.path)) {
    if (!walk.peek) reportProblem("%s: cannot open the PEF file", walk.path);
    return false;
  }
  xmlTextReaderPtr reader = xmlReaderForIO(readBytes, keepOpen, &file, walk.path, nullptr, XML_PARSE_NONET);
  if (reader == nullptr) {
    if (!walk.peek) reportProblem("%s: cannot read the PEF file", walk.path);
    return false;
  }
  xmlTextReaderSetStructuredErrorHandler(reader, noteXmlError, &walk);
  int status = 1;
  while (!walk.failed && !walk.stop && (status = xmlTextReaderRead(reader)) == 1) takeNode(walk, reader);
  if (walk.stop) {
    xmlFreeTextReader(reader);
    return !walk.failed;
  }
  if (!walk.failed && status != 0) refuse(walk, xmlTextReaderGetParserLineNumber(reader), "not well-formed XML");
  if (!walk.failed && walk.pages == 0) refuse(walk, 1, "no <page> in the document");
  xmlFreeTextReader(reader);
  return !walk.failed;
}

void reportPageSize(const PefImportOptions& options, int layoutCode) {
  reportProblem("%s: no --layout given; the PEF's page size is %04d: %d cells per line, %d lines per page",
                options.pefPath, layoutCode, layoutCells(layoutCode), layoutLines(layoutCode));
}

// The pass that finds the layout when none was given: the largest page of the document.
bool measurePef(const PefImportOptions& options, int& layoutCode) {
  PefWalk walk;
  walk.path = options.pefPath;
  applyLayoutCode(MaxLayoutPart * 100 + MaxLayoutPart);
  if (!walkPef(walk)) {
    reportProblem("%s: not read; %s not written", options.pefPath, options.basePath);
    return false;
  }
  layoutCode = clampLayoutPart(walk.largestCols) * 100 + clampLayoutPart(walk.largestRows);
  reportPageSize(options, layoutCode);
  reportHiddenFindings(options.pefPath);
  return true;
}

// The page size of the first volume, when it needs no clamping (each 2 to 99): most
// documents have but one, so it is very likely the layout; 0 when there is none such.
int firstVolumeLayout(const PefImportOptions& options) {
  PefWalk walk;
  walk.path = options.pefPath;
  walk.peek = true;
  if (!walkPef(walk) || !walk.stop) return 0;
  const long cols = walk.volumeCols, rows = walk.volumeRows;
  const bool fits = cols >= 2 && cols <= MaxLayoutPart && rows >= 2 && rows <= MaxLayoutPart;
  return fits ? static_cast<int>(cols * 100 + rows) : 0;
}

// Checks and writes in one pass: the BASE file is made under a scratch name and takes
// its place only when the whole document was read and its pages fit the header's count;
// otherwise it is dropped, and nothing was written.
// guessed: the layout is the first volume's page size, taken for the largest; when the
// document proves it wrong, the file is dropped without a word and Retry says so.
enum class Outcome { Written, Failed, Retry };

Outcome readAndWrite(const PefImportOptions& options, int layoutCode, bool checked, bool guessed = false) {
  if (!createBase(options.pefPath, "PEF", options.basePath, layoutCode)) return Outcome::Failed;
  PefWalk walk;
  walk.writing = true;
  walk.checking = !checked;
  walk.path = options.pefPath;
  bool read = false;
  {
    PagePlace place = startOfBody();
    CellWriter writer(state.brailleFile, place, CellWriterOptions{});
    walk.out = &writer;
    read = walkPef(walk);
  }  // all written through to the stream
  if (walk.checking) reportHiddenFindings(options.pefPath);
  if (guessed && read && walk.largestCols * 100 + walk.largestRows != layoutCode) {
    finishToolOutput(state.brailleFile, false);
    return Outcome::Retry;
  }
  if (guessed && read) reportPageSize(options, layoutCode);
  const long pages = walk.baseLines == 0 ? 1 : (walk.baseLines + state.place.linesPerPage - 1) / state.place.linesPerPage;
  if (read && pages <= MaxPageCount) return finishBase(options.basePath, true) ? Outcome::Written : Outcome::Failed;
  finishToolOutput(state.brailleFile, false);
  if (!read) {
    reportProblem("%s: not read; %s not written", options.pefPath, options.basePath);
  } else {
    reportProblem("%s: %ld pages, more than the %d a BASE file can count; %s not written", options.pefPath, pages,
                  MaxPageCount, options.basePath);
  }
  return Outcome::Failed;
}

// Without a layout: one pass when the first volume's page size proves the largest, else
// a pass to find the largest and one to write.
Outcome importWithoutLayout(const PefImportOptions& options) {
  const int guess = firstVolumeLayout(options);
  if (guess != 0) {
    applyLayoutCode(guess);
    const Outcome outcome = readAndWrite(options, guess, true, true);
    if (outcome != Outcome::Retry) return outcome;
  }
  int layoutCode = 0;
  if (!measurePef(options, layoutCode)) return Outcome::Failed;
  applyLayoutCode(layoutCode);
  return readAndWrite(options, layoutCode, true);
}

}  // namespace

int importPef(const PefImportOptions& options) {
  resetFindings();
  xmlInitParser();
  Outcome outcome = Outcome::Failed;
  if (options.layoutCode == 0) {
    outcome = importWithoutLayout(options);
  } else {
    applyLayoutCode(options.layoutCode);  // the checks measure lines and pages with it
    outcome = readAndWrite(options, options.layoutCode, false);
  }
  if (outcome != Outcome::Written) {
    closeAllStreams();
    return 1;
  }
  reportResult("%s: %d pages of %d cells and %d lines\n", options.basePath, state.place.page, state.place.cellsPerLine,
               state.place.linesPerPage);
  return 0;
}

bool hasPefName(const char* path) {
  const std::size_t length = std::strlen(path);
  return length >= 4 && strcasecmp(path + length - 4, ".pef") == 0;
}
