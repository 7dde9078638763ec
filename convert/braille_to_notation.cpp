// convert/braille_to_notation.cpp - "/R": every BASE line rendered, with page markers and line-end marks.
#include "convert/braille_to_notation.h"

#include <cstring>

#include "convert/checked_flush.h"
#include "convert/messages.h"
#include "frame/bounded.h"
#include "frame/decimal.h"
#include "frame/fatal_exit.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/header.h"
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
  state.brailleFile.readLine(state.workLine, WorkLineSize);
  cutAtLineEnd(state.workLine);
  if (std::strlen(state.workLine) != HeaderLength) exitWithError(ErrorBaseFile, state.brailleFileName);
  applyLayoutCode(readDecimal(state.workLine + LayoutOffset));
}

void openFiles() {
  consoleFormat(MsgConvertInputFile, state.brailleFileName);
  if (!state.brailleFile.open(state.brailleFileName, "r")) exitWithError(ErrorOpen, state.brailleFileName);
  readHeaderLine();
  consoleFormat(MsgConvertOutputFile, state.textFileName);
  consoleFormat(MsgConvertReverseLayout, state.cellsPerLine, state.linesPerPage);
  if (state.dropPageLines != 0) consolePrint(MsgConvertDropPageLines);
  if (!state.textFile.open(state.textFileName, "w")) exitWithError(ErrorOpen, state.textFileName);
}

// Both modes start off on every line, so a mode never runs on into the next line. The
// text goes from rendering to substitution in buffers of its own, as renderCells and
// substituteLine would take it through renderLine.
void renderBrailleLine(int length, TextBuffer& text) {
  state.numberMode = 0;
  state.letterMode = 0;
  TextBuffer rendered;
  rendered.clear();
  renderCellsInto(state.workLine, static_cast<std::size_t>(length), rendered);
  substituteText(rendered, text);
}

void writeTextLine(int lineInPage, int pageNumber, const TextBuffer& text) {
  if (lineInPage == 1 && state.dropPageLines != 0) return;  // the page line, known by its place
  if (lineInPage == 1) state.textFile.writeFormat(PageMarkerFormat, pageNumber);
  const bool utf8 = state.textUtf8 != 0;
  writeEncodedText(state.textFile, text.text(), text.size(), utf8);
  writeEncodedText(state.textFile, LineEndMark, sizeof LineEndMark - 1, utf8);
}

}  // namespace

void convertBrailleToText() {
  openFiles();
  int pageNumber = 1;
  int lineInPage = 0;  // lines already written of the page
  int length = 0;
  while ((length = state.brailleFile.readLine(state.workLine, WorkLineSize)) > 0) {
    if (state.workLine[length - 1] == '\n') state.workLine[--length] = '\0';
    TextBuffer text;
    renderBrailleLine(length, text);
    writeTextLine(lineInPage + 1, pageNumber, text);
    stepLine(pageNumber, lineInPage, state.linesPerPage);
  }
  flushOrExit(state.textFile, state.textFileName);
  state.brailleFile.close();
  state.textFile.close();
  if (lineInPage == 0 && pageNumber != 0) --pageNumber;  // a page counter just moved on holds nothing yet
  consoleFormat(MsgConvertPageTotal, pageNumber);
}
