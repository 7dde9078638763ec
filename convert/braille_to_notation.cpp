// convert/braille_to_notation.cpp - "/R": every BASE line rendered, with page markers and line-end marks.
#include "convert/braille_to_notation.h"

#include <cstdio>
#include <cstring>

#include "convert/checked_flush.h"
#include "convert/messages.h"
#include "convert/output_file.h"
#include "frame/bounded.h"
#include "frame/decimal.h"
#include "frame/fatal_exit.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/header.h"
#include "pagefile/page_line.h"
#include "pagefile/position.h"
#include "pagefile/text_form.h"
#include "platform/console.h"
#include "platform/encoded_text.h"
#include "tables/line_rewriter.h"
#include "tables/render.h"
#include "tables/substitute.h"

namespace {

// Only the length is tested: the layout digits are read as far as they are digits.
void readHeaderLine() {
  char header[WorkLineSize];
  state.brailleFile.readLine(header, WorkLineSize);
  cutAtLineEnd(header);
  if (std::strlen(header) != HeaderLength) exitWithError(ErrorBaseFile, state.brailleFileName);
  applyLayoutCode(readDecimal<std::int16_t>(header + LayoutOffset).value_or(0));  // four bytes: it fits
  // A 0x1A with lines behind it hid them all; now it is left out and the lines go on.
  state.brailleFile.passStrayEndMarks();
}

// The stray 0x1A bytes of the page area, and the first line that held one.
struct StrayEndMarks {
  long count = 0;
  int page = 0;  // 1-based, as the page markers count
  int line = 0;  // 1-based within the page, the page line included

  void note(long marks, int pageNumber, int lineInPage) {
    if (count == 0) {
      page = pageNumber;
      line = lineInPage;
    }
    count += marks;
  }
};

void openFiles() {
  consoleFormat(MsgConvertInputFile, state.brailleFileName);
  if (!state.brailleFile.open(state.brailleFileName, "r")) exitWithError(ErrorOpen, state.brailleFileName);
  readHeaderLine();
  consoleFormat(MsgConvertOutputFile, state.textFileName);
  consoleFormat(MsgConvertReverseLayout, state.place.cellsPerLine, state.place.linesPerPage);
  if (state.settings.dropPageLines != 0) consolePrint(MsgConvertDropPageLines);
  openReplacedOutputOrExit(state.textFile, state.textFileName, "w");
}

// Both modes start off on every line, so a mode never runs on into the next line. The
// text goes from rendering to substitution in buffers of its own, as renderCells and
// substituteLine would take it through state.render.text.
void renderBrailleLine(const char* cells, int length, TextBuffer& text) {
  startRenderedLine();
  TextBuffer rendered;
  rendered.clear();
  renderCellsInto(cells, static_cast<std::size_t>(length), rendered);
  substituteText(rendered, text);
}

// With page lines off, line 0 holds ordinary text: only a line that has the form of a page
// line is dropped. A piece of a line over the read limit is never one.
bool isDroppedPageLine(const char* cells, int lineInPage, int length, bool wholeLine) {
  return lineInPage == 1 && state.settings.dropPageLines != 0 && wholeLine &&
         isPageLine(cells, static_cast<std::size_t>(length));
}

void writeTextLine(int lineInPage, int pageNumber, const TextBuffer& text) {
  // Without page lines the text has no page markers either, as it always had.
  if (lineInPage == 1 && state.settings.dropPageLines == 0) state.textFile.writeFormat(PageMarkerFormat, pageNumber);
  const bool utf8 = state.settings.textUtf8 != 0;
  writeEncodedText(state.textFile, text.text(), text.size(), utf8);
  writeEncodedText(state.textFile, LineEndMark, sizeof LineEndMark - 1, utf8);
}

}  // namespace

void convertBrailleToText() {
  refuseSameFile(state.brailleFileName, state.textFileName);
  openFiles();
  int pageNumber = 1;
  int lineInPage = 0;  // lines already written of the page
  int length = 0;
  bool pieceStartsLine = true;
  StrayEndMarks strays;
  char line[WorkLineSize];  // a BASE line, or a piece of a longer one
  while ((length = state.brailleFile.readLine(line, WorkLineSize)) > 0) {
    if (const long marks = state.brailleFile.takeStrayEndMarks()) strays.note(marks, pageNumber, lineInPage + 1);
    const bool wholeLine = line[length - 1] == '\n' && pieceStartsLine;
    pieceStartsLine = line[length - 1] == '\n';
    if (pieceStartsLine) line[--length] = '\0';
    if (!isDroppedPageLine(line, lineInPage + 1, length, wholeLine)) {
      TextBuffer text;
      renderBrailleLine(line, length, text);
      writeTextLine(lineInPage + 1, pageNumber, text);
    }
    stepLine(pageNumber, lineInPage, state.place.linesPerPage);
  }
  flushOrExit(state.textFile, state.textFileName);
  state.brailleFile.close();
  finishReplacedOutputOrExit(state.textFile, state.textFileName);
  if (lineInPage == 0 && pageNumber != 0) --pageNumber;  // a page counter just moved on holds nothing yet
  consoleFormat(MsgConvertPageTotal, pageNumber);
  if (strays.count > 0) {
    char text[256];
    std::snprintf(text, sizeof text, MsgConvertStrayEndMarks, strays.count, strays.page, strays.line);
    consoleError(text);
  }
}
