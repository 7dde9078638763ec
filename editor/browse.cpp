// editor/browse.cpp - browse mode: showing pages and handing the letters V, B and G on.
#include "editor/browse.h"

#include <cstdint>
#include <optional>

#include "editor/browse_messages.h"
#include "editor/page_lines.h"
#include "editor/save_braille.h"
#include "editor/save_text.h"
#include "frame/decimal.h"
#include "frame/help.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/position.h"
#include "platform/console.h"
#include "tables/dot_view.h"
#include "tables/render.h"
#include "tables/substitute.h"

namespace {

constexpr std::int16_t BrowseHelpSection = 98;

// The place where appended cells go: the stream at the end, page, line and cell set for it.
void goToEnd() {
  TextStream& file = state.brailleFile;
  const long end = file.length();
  file.seek(end);
  positionFromOffset(end);
}

// W: from now on typed cells are appended at the end of the file.
void appendAtEnd() {
  goToEnd();
  state.editor.inputMode = 1;
  consoleFormat(MsgBrowseAppendAtEnd, state.place.page + 1, state.place.line + 1, state.place.cell + 1);
}

// Z: the end of the file, reported; the display then starts there.
void reportEnd() {
  goToEnd();
  consoleFormat(MsgBrowseAtEnd, state.place.page + 1, state.place.line + 1, state.place.cell + 1);
}

// Page 0 shows the first page, as page 1 does.
void skipToPageNumber(std::int32_t number) {
  if (number != 0 && number != 1) skipPages(number - 1);
}

// The patterns of a line's cells, its line end left out; an empty line gets an empty
// pattern line, so that patterns and texts keep alternating down the page.
void printLineDots(const char* text, int length) {
  const bool endsLine = length > 0 && text[length - 1] == '\n';
  printDotLine(text, static_cast<std::size_t>(endsLine ? length - 1 : length));
}

// V, B or G on the page number behind the letter; a number beyond 32 bits names no page
// any file holds, and is refused as typed.
void runPageOperation(char letter, const char* text) {
  const DecimalText number = scanDecimal(text);
  const std::optional<std::int32_t> page = number.as<std::int32_t>();
  if (!page.has_value()) {
    consoleFormat(MsgBrowseNoSuchPage, number.typed().c_str());
    return;
  }
  if (letter == 'V') savePagesAsText(*page);
  if (letter == 'B') savePagesAsBraille(*page);
  if (letter == 'G') insertPageLines(*page);
}

bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void browsePageCommand(const char* line) {
  state.brailleFile.seek(BodyOffset);  // V, B and G start from the first page too
  // The counters no longer say where the stream stands: V, B and G count pages in them,
  // and a help letter leaves them. A page display, W and Z set them anew.
  state.place.countedElsewhere = true;
  const char first = isLower(line[0]) ? static_cast<char>(line[0] - 'a' + 'A') : line[0];
  switch (first) {
    case 'V':
    case 'B':
    case 'G': runPageOperation(first, line + 1); return;
    case 'W': appendAtEnd(); return;
    case 'Z': reportEnd(); break;
    default:
      if (isUpper(first)) {
        printHelpSection(BrowseHelpSection);
        return;
      }
      // A number beyond 32 bits lies beyond the last page all the same.
      if (isDigit(first)) skipToPageNumber(readDecimal<std::int32_t>(line).value_or(INT32_MAX));
      break;
  }
  showPage(state.place.linesPerPage);
}

void showPageNumber(std::int32_t number) {
  state.brailleFile.seek(BodyOffset);
  skipToPageNumber(number);
  showPage(state.place.linesPerPage);
}

void skipPages(std::int32_t count) {
  long lines = 0;
  char text[WorkLineSize];  // a line longer than this counts once for every piece
  while (count != 0) {
    if (state.brailleFile.readLine(text, WorkLineSize) == 0) return;
    if (++lines >= state.place.linesPerPage) {
      --count;
      lines = 0;
    }
  }
}

void showPage(std::int16_t lineCount) {
  TextStream& file = state.brailleFile;
  const long start = file.tell();
  positionFromOffset(start);
  consoleFormat(MsgBrowsePageHeader, state.place.page + 1);
  // The count may have stopped elsewhere inside a line read in pieces; the page starts here.
  file.seek(start);
  char text[WorkLineSize];
  for (std::int16_t left = lineCount; left != 0; --left) {
    const int length = file.readLine(text, WorkLineSize);
    if (length == 0) break;
    renderFileLine(text, length);
    if (dotViewOn()) printLineDots(text, length);
    consolePrint(state.render.text);
    consolePrint("\n");
    state.render.text[0] = '\0';
    flushAllStreams();
  }
  file.seek(start);
}

void renderFileLine(const char* text, int length) { renderFilePiece(text, length, true); }

void renderFilePiece(const char* text, int length, bool opensLine) {
  state.render.text[0] = '\0';
  if (opensLine) startRenderedLine();  // a mode never runs on from the line before
  // Every byte, NUL bytes of the file included; the line end adds nothing.
  renderCells(text, static_cast<std::size_t>(length));
  substituteLine();
}

bool pieceEndsLine(const char* text, int length) {
  return text[length - 1] == '\n' || state.brailleFile.tell() == state.brailleFile.length();
}

void countPageLine() {
  ++state.place.line;
  if (state.place.line == state.place.linesPerPage) {
    ++state.place.page;
    state.place.line = 0;
  }
}
