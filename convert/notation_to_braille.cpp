// convert/notation_to_braille.cpp - "/N" and "/B": opening, the line loop with pass-through, finishing.
#include "convert/notation_to_braille.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "convert/checked_flush.h"
#include "convert/drop_summary.h"
#include "convert/layout_room.h"
#include "convert/messages.h"
#include "convert/output_file.h"
#include "convert/notation_tokens.h"
#include "frame/bounded.h"
#include "frame/decimal.h"
#include "frame/fatal_exit.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/cell_writer.h"
#include "pagefile/header.h"
#include "pagefile/position.h"
#include "platform/console.h"
#include "platform/shift_jis.h"
#include "platform/text_line_reader.h"
#include "tables/translate_line.h"

namespace {

// A first line as long as a header line marks the input as a BASE file: "/N" refuses it,
// "/B" goes on behind it so that the header is not copied. A UTF-8 input is measured in
// the Shift-JIS bytes it becomes. The encoding and this line are read ahead, so a pipe is
// taken in whole first (TextStream::openInput).
void openInput(TextLineReader& input) {
  consoleFormat(MsgConvertInputFile, state.textFileName);
  if (!state.textFile.openInput(state.textFileName)) exitWithError(ErrorOpen, state.textFileName);
  input.start(textEncodingFromEnvironment());
  if (input.readsUtf8()) consoleError(MsgConvertReadAsUtf8);
  char first[WorkLineSize];
  input.readLine(first, WorkLineSize);
  cutAtLineEnd(first);
  if (std::strlen(first) != HeaderLength) {
    input.rewind();
    startDropReport(1);
  } else if (state.settings.runMode != ModeBraillePass) {
    exitWithError(ErrorTextFile, state.textFileName);
  } else {
    input.takeLoss();  // the header line is not copied, so nothing of it is lost
    startDropReport(2);  // behind the header line, which is not copied
  }
}

void printPageLineMessage() {
  consolePrint(state.settings.convertPageLine != 0 ? MsgConvertPageLineKept : MsgConvertPageLineWritten);
}

void readHeader() {
  if (readOrCreateHeader() != 0) exitWithError(ErrorBaseFile, state.brailleFileName);
}

void requireProspectiveRoom() {
  int cells = 0;
  int lines = 0;
  prospectiveLayout(cells, lines);
  requireLayoutRoom(cells, lines, state.brailleFileName);
}

// Keeps the file as it is until its header has been read and its layout accepted.
void openForAppend() {
  consolePrint(MsgConvertAppend);
  printPageLineMessage();
  if (state.brailleFile.length() == 0) requireProspectiveRoom();  // it is about to get a header
  readHeader();
  requireLayoutRoom(state.place.cellsPerLine, state.place.linesPerPage, state.brailleFileName);
}

// The layout is tested first, so a refused run neither empties nor creates the file.
void createOutput() {
  requireProspectiveRoom();
  openReplacedOutputOrExit(state.brailleFile, state.brailleFileName, "w+");
  consolePrint(MsgConvertNew);
  printPageLineMessage();
  readHeader();
}

// Page, line and cell are taken from what the file holds; writing goes on at its end.
void positionAtEnd() {
  flushOrExit(state.brailleFile, state.brailleFileName);
  positionFromOffset(state.brailleFile.length());
}

void openOutput() {
  consoleFormat(MsgConvertOutputFile, state.brailleFileName);
  // Appending works on a copy of the file that takes its place when the run is through.
  if (state.settings.appendOutput != 0 && openAppendedOutputOrExit(state.brailleFile, state.brailleFileName)) {
    openForAppend();
  } else {
    createOutput();
  }
  consoleFormat(MsgConvertLayout, state.place.cellsPerLine, state.place.linesPerPage);
  positionAtEnd();
}

bool holdsTwoByteCharacter(const char* text) {
  for (; *text != '\0'; ++text) {
    if (isLeadByte(static_cast<unsigned char>(*text))) return true;
  }
  return false;
}

// "$n" with n of 1 or more copies the next n lines; any other "$" line is dropped, one
// whose count lies beyond 16 bits too (it never is taken for a smaller count).
void readPassThroughCommand(const char* line) {
  const std::optional<std::int16_t> count = readDecimal<std::int16_t>(line + 1);
  if (count.has_value() && *count >= 1) state.conversion.passThroughCount = *count;
}

void copyPassThroughLine(const char* line) {
  PagePlace place = placeOfRun();
  {
    CellWriter writer(state.brailleFile, place, CellWriterOptions{});
    writer.copyCells(line, std::strlen(line));
    writer.endLine();
  }
  storePlaceOfRun(place);
  if (state.conversion.passThroughCount == 1) positionAtEnd();  // Notation resumes behind the block
  --state.conversion.passThroughCount;
}

void convertNotationLine(char* line) {
  line[std::strcspn(line, ";")] = '\0';  // the rest is a comment
  TranslatedLine translated;
  translateLine(line, translated);
  recordTranslationLoss(translated);
  writeNotationTokens(translated);
}

// line: a piece of at most 1023 bytes as the reader gave it, its line end still on.
void handleTextLine(char* line) {
  if (state.conversion.passThroughCount > 0 && holdsTwoByteCharacter(line)) {
    positionAtEnd();
    state.conversion.passThroughCount = 0;
  }
  if (state.conversion.passThroughCount == 0 && line[0] == '$') {
    readPassThroughCommand(line);
    return;
  }
  cutAtLineEnd(line);
  if (state.conversion.passThroughCount > 0) {
    copyPassThroughLine(line);
  } else {
    convertNotationLine(line);
  }
}

// An unfinished last line stays unfinished; the page count includes the page it is on.
void finish() {
  flushOrExit(state.brailleFile, state.brailleFileName);
  updatePageCount();
  flushOrExit(state.brailleFile, state.brailleFileName);
  state.textFile.close();
  finishReplacedOutputOrExit(state.brailleFile, state.brailleFileName);
  consoleFormat(MsgConvertPageCount, state.place.page);
  finishDropReport();
}

}  // namespace

void convertNotationFile() {
  refuseSameFile(state.textFileName, state.brailleFileName);
  TextLineReader input(state.textFile);
  openInput(input);
  openOutput();
  int length = 0;
  char line[WorkLineSize];
  while ((length = input.readLine(line, WorkLineSize)) > 0) {
    const bool lineEnds = line[length - 1] == '\n';  // a longer line comes in pieces
    recordEncodingLoss(input.takeLoss());
    handleTextLine(line);
    if (lineEnds) ++state.conversion.dropReport.inputLine;
  }
  finish();
}
