// brf/pef_import.cpp - PEF in, BASE out, through expat's streaming parser.
//
// Expat keeps the attributes of a tag in a hash, where libxml2 (2.9) compares each with
// all before it and appends each to its node by walking the list: 80,000 attributes on
// one element took seconds there. Here the time grows with the document.
#include "brf/pef_import.h"

#include <expat.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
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
constexpr int ChunkSize = 1 << 16;
constexpr int MaxChunkSize = 1 << 30;
// Elements inside head may nest; expat keeps every open one, so the depth is bounded.
constexpr long MaxHeadDepth = 256;
// Expat names an element "URI local prefix"; no URI or name holds a blank.
constexpr char NameSeparator = ' ';

// The elements of a PEF body, each inside the one before.
enum class Level { Outside, Pef, Head, Body, Volume, Section, Page, Row };

// What a pass does with the BASE file.
enum class Mode {
  Measure,  // finds the largest page size, writing nothing
  Guess,    // no layout given: writes with the first volume's page size, taken for the
            // largest, from the moment that volume opens; a larger page turns it to Measure
  Write,    // writes with a layout known before the pass
};

struct PefWalk {
  const PefImportOptions* options = nullptr;
  Mode mode = Mode::Write;
  bool checking = true;      // findings are told (a pass before has told them already)
  XML_Parser parser = nullptr;
  bool parsing = false;      // inside XML_Parse: a refusal stops the parser
  Level level = Level::Outside;
  long headDepth = 0;        // elements open inside head, which may hold anything
  long volumeCols = 0, volumeRows = 0;
  long cols = 0, rows = 0;   // of the pages of the current section
  long largestCols = 0, largestRows = 0;
  int guess = 0;             // the layout of a Guess pass, once the first volume gave it
  long pages = 0;            // pages begun
  long rowsOnPage = 0;
  long baseLines = 0;        // body lines of the BASE file, filler lines included
  std::string row;           // code characters of the row being read, up to its page's cols
  long rowCells = 0;         // cells of that row, kept or not
  long rowLine = 0;
  bool failed = false;       // the first problem has been told
  bool created = false;      // the BASE file is open under its scratch name
  bool cannotWrite = false;  // the BASE file could not be made (told)
  PagePlace place;           // where the writer stands
  std::optional<CellWriter> out;  // the page writer while the BASE file is written
};

const char* pathOf(const PefWalk& walk) { return walk.options->pefPath; }

// The pass ends at its first problem.
void stop(PefWalk& walk) {
  walk.failed = true;
  if (walk.parsing) XML_StopParser(walk.parser, XML_FALSE);
}

void refuse(PefWalk& walk, long line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void refuse(PefWalk& walk, long line, const char* format, ...) {
  if (walk.failed) return;
  stop(walk);
  char reason[ReasonSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(reason, sizeof reason, format, args);
  va_end(args);
  reportProblem("%s: line %ld: %s", pathOf(walk), line, reason);
}

long currentLine(const PefWalk& walk) { return static_cast<long>(XML_GetCurrentLineNumber(walk.parser)); }

// The line of byte `at` of a piece of text that starts on the parser's current line.
long lineWithin(const PefWalk& walk, const char* text, std::size_t at) {
  long line = currentLine(walk);
  for (std::size_t i = 0; i < at; ++i) line += text[i] == '\n';
  return line;
}

// The parts of an expat name: the namespace URI (empty for none), the local name and
// the prefix as written (empty for none).
struct ElementName {
  std::string_view uri, local, prefix;
};

ElementName splitName(const char* name) {
  std::string_view rest(name);
  ElementName parts;
  const std::size_t first = rest.find(NameSeparator);
  if (first == std::string_view::npos) {
    parts.local = rest;
    return parts;
  }
  parts.uri = rest.substr(0, first);
  rest.remove_prefix(first + 1);
  const std::size_t second = rest.find(NameSeparator);
  parts.local = rest.substr(0, second);
  if (second != std::string_view::npos) parts.prefix = rest.substr(second + 1);
  return parts;
}

bool isPefElement(const ElementName& name, const char* local) {
  return name.uri == PefNamespace && name.local == local;
}

// A whole positive number of an attribute without a namespace, 0 when it is missing or
// no such number.
long numberAttribute(const char** attributes, const char* name) {
  const char* text = nullptr;
  for (const char** a = attributes; a[0] != nullptr; a += 2) {
    if (std::strcmp(a[0], name) == 0) text = a[1];
  }
  if (text == nullptr) return 0;
  long number = 0;
  bool digits = *text != '\0';
  for (const char* p = text; *p != '\0' && digits; ++p) {
    digits = *p >= '0' && *p <= '9' && number < 1000000;
    number = number * 10 + (*p - '0');
  }
  return digits ? number : 0;
}

void writeFiller(PefWalk& walk, long count) {
  walk.baseLines += count;
  if (walk.out) walk.out->putFillerLines(count);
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
  walk.rowCells = 0;
  walk.rowLine = line;
  if (++walk.rowsOnPage > walk.rows) {
    refuse(walk, line, "page %ld has more rows than the %ld of its page size", walk.pages, walk.rows);
  }
  if (walk.checking && walk.rowsOnPage == state.place.linesPerPage + 1) {
    reportFinding("%s: line %ld: page %ld has more than %d lines and runs on into the next page", pathOf(walk),
                  line, walk.pages, state.place.linesPerPage);
  }
}

void endRow(PefWalk& walk) {
  const long cells = walk.rowCells;
  if (cells > walk.cols) {
    refuse(walk, walk.rowLine, "a row of %ld cells, longer than the %ld of its page", cells, walk.cols);
  }
  if (walk.checking && cells > state.place.cellsPerLine && !walk.failed) {
    reportFinding("%s: line %ld: %ld cells, more than the %d of a line", pathOf(walk), walk.rowLine, cells,
                  state.place.cellsPerLine);
  }
  ++walk.baseLines;
  if (walk.out && !walk.failed) {
    walk.out->copyCells(walk.row.data(), walk.row.size());  // a long row stays whole, as the checks told
    walk.out->endLine();
  }
}

// The BASE file under its scratch name, and the writer at the start of its body.
bool startWriting(PefWalk& walk, int layoutCode) {
  if (!createBase(walk.options->pefPath, "PEF", walk.options->basePath, layoutCode)) {
    walk.cannotWrite = true;
    return false;
  }
  walk.created = true;
  walk.place = startOfBody();
  walk.out.emplace(state.brailleFile, walk.place, CellWriterOptions{});
  return true;
}

// Drops the BASE file being written: nothing of it is left.
void dropWriting(PefWalk& walk) {
  walk.out.reset();
  if (walk.created) finishToolOutput(state.brailleFile, false);
  walk.created = false;
}

// Measuring finds the largest page; a row or page larger than 99 is told against that.
void startMeasuring(PefWalk& walk) {
  dropWriting(walk);
  walk.mode = Mode::Measure;
  walk.checking = true;
  applyLayoutCode(MaxLayoutPart * 100 + MaxLayoutPart);
}

// The first volume's page size, when it needs no clamping (each 2 to 99): most
// documents have but one, so it is very likely the layout.
void takeGuess(PefWalk& walk) {
  const long cols = walk.volumeCols, rows = walk.volumeRows;
  if (cols < 2 || cols > MaxLayoutPart || rows < 2 || rows > MaxLayoutPart) {
    startMeasuring(walk);
    return;
  }
  walk.guess = static_cast<int>(cols * 100 + rows);
  applyLayoutCode(walk.guess);
  walk.checking = false;  // no finding can arise while the guess holds
  if (!startWriting(walk, walk.guess)) stop(walk);
}

void takeSize(PefWalk& walk, const char** attributes, long& cols, long& rows, long inheritedCols,
              long inheritedRows) {
  const long givenCols = numberAttribute(attributes, "cols"), givenRows = numberAttribute(attributes, "rows");
  cols = givenCols > 0 ? givenCols : inheritedCols;
  rows = givenRows > 0 ? givenRows : inheritedRows;
  if (cols == 0 || rows == 0) {
    refuse(walk, currentLine(walk), "a volume needs cols and rows of 1 or more");
    return;
  }
  if (cols > walk.largestCols) walk.largestCols = cols;
  if (rows > walk.largestRows) walk.largestRows = rows;
  if (walk.mode != Mode::Guess) return;
  if (walk.guess == 0) {
    takeGuess(walk);
  } else if (walk.largestCols * 100 + walk.largestRows != walk.guess) {
    startMeasuring(walk);  // the file written so far is dropped without a word
  }
}

std::string qualifiedName(const ElementName& name) {
  std::string text(name.prefix);
  if (!text.empty()) text += ':';
  text += name.local;
  return text;
}

// Each element must stand where PEF puts it; only head may hold elements of any kind.
void XMLCALL openElement(void* data, const XML_Char* rawName, const XML_Char** attributes) {
  auto& walk = *static_cast<PefWalk*>(data);
  if (walk.failed) return;
  const long line = currentLine(walk);
  if (walk.level == Level::Head) {
    if (++walk.headDepth > MaxHeadDepth) refuse(walk, line, "elements nested more than %ld deep", MaxHeadDepth);
    return;
  }
  const ElementName name = splitName(rawName);
  const struct { Level at; const char* name; Level to; } steps[] = {
      {Level::Outside, "pef", Level::Pef}, {Level::Pef, "head", Level::Head}, {Level::Pef, "body", Level::Body},
      {Level::Body, "volume", Level::Volume}, {Level::Volume, "section", Level::Section},
      {Level::Section, "page", Level::Page}, {Level::Page, "row", Level::Row},
  };
  for (const auto& step : steps) {
    if (walk.level != step.at || !isPefElement(name, step.name)) continue;
    walk.level = step.to;
    if (step.to == Level::Volume) takeSize(walk, attributes, walk.volumeCols, walk.volumeRows, 0, 0);
    if (step.to == Level::Section) takeSize(walk, attributes, walk.cols, walk.rows, walk.volumeCols, walk.volumeRows);
    if (step.to == Level::Page) startPage(walk);
    if (step.to == Level::Row) startRow(walk, line);
    return;
  }
  refuse(walk, line, walk.level == Level::Outside ? "not a PEF document: its root is <%s>, not <pef> of %s"
                                                  : "<%s> has no place here in a PEF document",
         qualifiedName(name).c_str(), PefNamespace);
}

void XMLCALL closeElement(void* data, const XML_Char*) {
  auto& walk = *static_cast<PefWalk*>(data);
  if (walk.failed) return;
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

// The character of a valid UTF-8 sequence of `length` bytes.
char32_t decodeSequence(const unsigned char* bytes, int length) {
  if (length <= 1) return bytes[0];
  char32_t c = bytes[0] & (0x7F >> length);
  for (int i = 1; i < length; ++i) c = (c << 6) | (bytes[i] & 0x3F);
  return c;
}

void addCell(PefWalk& walk, char cell) {
  if (walk.rowCells++ < walk.cols) walk.row += cell;  // a longer row is refused at its end
}

// Row text: six-dot braille patterns only, each becoming its code character. Expat
// hands text in whole characters of valid UTF-8.
void takeRowText(PefWalk& walk, const char* text, std::size_t size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::size_t i = 0;
  while (i < size && !walk.failed) {
    // Six-dot patterns are E2 A0 80 to E2 A0 BF.
    if (i + 2 < size && bytes[i] == 0xE2 && bytes[i + 1] == 0xA0 && (bytes[i + 2] & 0xC0) == 0x80) {
      addCell(walk, CodeOfDots[bytes[i + 2] & 0x3F]);
      i += 3;
      continue;
    }
    const int length = utf8SequenceLength(bytes + i, size - i);
    const int taken = length > 0 ? length : 1;
    const char32_t c = decodeSequence(bytes + i, taken);
    const long line = lineWithin(walk, text, i);
    if (c > LastSixDotPattern && c <= LastPattern) {
      refuse(walk, line, "U+%04X raises dot 7 or 8, which a BASE cell does not have", static_cast<unsigned>(c));
    } else {
      refuse(walk, line, "a row holds U+%04X, which is no braille pattern", static_cast<unsigned>(c));
    }
    i += static_cast<std::size_t>(taken);
  }
}

void XMLCALL takeText(void* data, const XML_Char* text, int length) {
  auto& walk = *static_cast<PefWalk*>(data);
  if (walk.failed || walk.level == Level::Head || length <= 0) return;
  const std::size_t size = static_cast<std::size_t>(length);
  if (walk.level == Level::Row) {
    takeRowText(walk, text, size);
    return;
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r') {
      refuse(walk, lineWithin(walk, text, i), "text outside a row");
      return;
    }
  }
}

// Its entities are the road to documents that grow without end; a PEF has none.
void XMLCALL refuseDocumentType(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  auto& walk = *static_cast<PefWalk*>(data);
  refuse(walk, currentLine(walk), "a document type declaration, which a PEF does not use");
}

// Expat's reason a document is not well-formed, told at the line where it stands.
void refuseMalformed(PefWalk& walk) {
  const XML_Error error = XML_GetErrorCode(walk.parser);
  const char* text = XML_ErrorString(error);
  std::string message = text != nullptr ? text : "not well-formed";
  // Expat says this of a document cut off with its elements still open.
  if (walk.level != Level::Outside && (error == XML_ERROR_NO_ELEMENTS || error == XML_ERROR_UNCLOSED_TOKEN ||
                                       error == XML_ERROR_PARTIAL_CHAR)) {
    message = "the document ends before its elements are closed";
  }
  refuse(walk, currentLine(walk), "not well-formed XML: %s", message.c_str());
}

// Expat (before 2.6) scans a token it has not seen the end of anew each time it is
// given more: a start tag of a million attributes, given 64 KiB at a time, would be
// scanned thousands of times. Giving it at least as much again as it still holds makes
// those scans add up to a few times the token's length.
int nextChunkSize(const PefWalk& walk, long long given) {
  const XML_Index parsed = XML_GetCurrentByteIndex(walk.parser);
  const long long held = parsed >= 0 && parsed <= given ? given - parsed : 0;
  if (walk.options->counts != nullptr) walk.options->counts->heldOver += held;
  if (held <= ChunkSize) return ChunkSize;
  return static_cast<int>(held < MaxChunkSize ? held : MaxChunkSize);
}

// One parse of the document from where the file stands; false after the problem has
// been told. No external entities, no network: expat loads none unless asked.
bool parsePef(PefWalk& walk, ByteFile& file) {
  if (walk.options->counts != nullptr) ++walk.options->counts->parses;
  walk.parser = XML_ParserCreateNS(nullptr, NameSeparator);
  if (walk.parser == nullptr) {
    reportProblem("%s: cannot read the PEF file", pathOf(walk));
    return false;
  }
  XML_SetReturnNSTriplet(walk.parser, XML_TRUE);
  XML_SetUserData(walk.parser, &walk);
  XML_SetElementHandler(walk.parser, openElement, closeElement);
  XML_SetCharacterDataHandler(walk.parser, takeText);
  XML_SetStartDoctypeDeclHandler(walk.parser, refuseDocumentType);
  long long given = 0;  // bytes handed to the parser
  for (bool last = false; !last && !walk.failed;) {
    const int size = nextChunkSize(walk, given);
    void* buffer = XML_GetBuffer(walk.parser, size);
    if (buffer == nullptr) {
      refuse(walk, currentLine(walk), "out of memory");
      break;
    }
    const long got = file.read(static_cast<unsigned char*>(buffer), size);
    if (got < 0) {
      refuse(walk, currentLine(walk), "cannot read the file");
      break;
    }
    last = got == 0;
    given += got;
    walk.parsing = true;
    const XML_Status status = XML_ParseBuffer(walk.parser, static_cast<int>(got), last ? XML_TRUE : XML_FALSE);
    walk.parsing = false;
    if (status != XML_STATUS_OK && !walk.failed) refuseMalformed(walk);
  }
  if (!walk.failed && walk.pages == 0) refuse(walk, 1, "no <page> in the document");
  XML_ParserFree(walk.parser);
  walk.parser = nullptr;
  return !walk.failed;
}

void reportPageSize(const PefImportOptions& options, int layoutCode) {
  reportProblem("%s: no --layout given; the PEF's page size is %04d: %d cells per line, %d lines per page",
                options.pefPath, layoutCode, layoutCells(layoutCode), layoutLines(layoutCode));
}

// The end of a writing pass: the BASE file takes its place only when the whole document
// was read and its pages fit the header's count; otherwise it is dropped, and nothing
// was written.
bool finishWriting(PefWalk& walk, bool read) {
  const PefImportOptions& options = *walk.options;
  walk.out.reset();  // all written through to the stream
  const long lines = state.place.linesPerPage;
  const long pages = walk.baseLines == 0 ? 1 : (walk.baseLines + lines - 1) / lines;
  if (read && pages <= MaxPageCount) {
    walk.created = false;
    return finishBase(options.basePath, true);
  }
  dropWriting(walk);
  if (!read) {
    reportProblem("%s: not read; %s not written", options.pefPath, options.basePath);
  } else {
    reportProblem("%s: %ld pages, more than the %d a BASE file can count; %s not written", options.pefPath, pages,
                  MaxPageCount, options.basePath);
  }
  return false;
}

// With a layout: one pass that checks and writes. Without: one pass that writes with the
// first volume's page size and, when a later page is larger, goes on only measuring;
// then, the largest known, a second pass writes, which a pipe cannot give.
bool importDocument(const PefImportOptions& options, ByteFile& file) {
  PefWalk walk;
  walk.options = &options;
  if (options.layoutCode != 0) {
    applyLayoutCode(options.layoutCode);  // the checks measure lines and pages with it
    if (!startWriting(walk, options.layoutCode)) return false;
    const bool read = parsePef(walk, file);
    reportHiddenFindings(options.pefPath);
    return finishWriting(walk, read);
  }
  walk.mode = Mode::Guess;
  applyLayoutCode(MaxLayoutPart * 100 + MaxLayoutPart);
  const bool read = parsePef(walk, file);
  if (walk.mode == Mode::Guess && walk.created) {
    if (read) reportPageSize(options, walk.guess);
    return finishWriting(walk, read);
  }
  dropWriting(walk);
  if (walk.cannotWrite) return false;
  if (!read) {
    reportProblem("%s: not read; %s not written", options.pefPath, options.basePath);
    return false;
  }
  const int layoutCode = clampLayoutPart(walk.largestCols) * 100 + clampLayoutPart(walk.largestRows);
  reportPageSize(options, layoutCode);
  reportHiddenFindings(options.pefPath);
  if (!file.isRegular() || !file.rewind()) {
    reportInputNotRegular(options.pefPath);
    reportProblem("%s: its page size was known only at its end, so it must be read twice; give --layout %04d "
                  "to read it once; %s not written", options.pefPath, layoutCode, options.basePath);
    return false;
  }
  PefWalk again;
  again.options = &options;
  again.checking = false;
  applyLayoutCode(layoutCode);
  if (!startWriting(again, layoutCode)) return false;
  return finishWriting(again, parsePef(again, file));
}

}  // namespace

int importPef(const PefImportOptions& options) {
  resetFindings();
  ByteFile file;
  bool written = false;
  if (!file.open(options.pefPath)) {
    reportProblem("%s: cannot open the PEF file", options.pefPath);
  } else {
    written = importDocument(options, file);
  }
  if (!written) {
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
