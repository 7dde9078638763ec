// editor/info_commands.cpp - what the editor can tell about the file without changing it.
#include "editor/info_commands.h"

#include <cstring>

#include "editor/messages.h"
#include "frame/bounded.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/position.h"
#include "platform/console.h"
#include "platform/file_time.h"
#include "tables/render.h"
#include "tables/substitute.h"

namespace {

constexpr int FileTimeSize = 64;

// Up to the first NUL byte: the line as a text, unlike the page display.
void renderLineCells(const char* text) {
  state.render.text[0] = '\0';
  startRenderedLine();
  renderCells(text, std::strlen(text));
}

std::int16_t reportPosition(long at) {
  positionFromOffset(at);
  consoleFormat(MsgInfoPosition, state.place.page + 1, state.place.line + 1, state.place.cell + 1);
  return 1;
}

std::int16_t reportName() {
  consoleFormat(MsgInfoFileName, state.brailleFileName);
  return 2;
}

std::int16_t reportSize(long at) {
  TextStream& file = state.brailleFile;
  const long length = file.length();
  consoleFormat(MsgInfoFileSize, length);
  positionFromOffset(length);
  consoleFormat(MsgInfoLastPosition, state.place.page + 1, state.place.line + 1, state.place.cell + 1);
  file.seek(at);
  positionFromOffset(at);  // the position stays what it was before the report
  return 3;
}

std::int16_t reportFileTime() {
  char text[FileTimeSize];
  if (!formatFileTime(state.brailleFileName, text, sizeof text)) return -1;
  consolePrint(text);
  return 4;
}

// Reads the line that holds the stream position and renders it; false inside the
// header line.
bool renderCurrentLine(long at) {
  if (at < BodyOffset) return false;
  TextStream& file = state.brailleFile;
  long start = at - state.place.cell;
  if (start < BodyOffset || start > at) start = BodyOffset;  // a stale count never reaches the header
  file.seek(start);
  char text[WorkLineSize];
  file.readLine(text, WorkLineSize);
  file.seek(at);
  renderLineCells(text);
  consoleFormat(MsgInfoOffset, at);
  return true;
}

std::int16_t showCurrentLine(long at, bool substituted) {
  if (!renderCurrentLine(at)) return -1;
  if (substituted) substituteLine();
  consolePrint(state.render.text);
  return substituted ? 7 : 5;
}

// Only at the end of the file: the last line that a line end closes.
std::int16_t showLastFinishedLine(long at) {
  TextStream& file = state.brailleFile;
  if (file.length() != at) return -1;
  file.seek(BodyOffset);
  char piece[TableLineSize];
  char last[TableLineSize] = "";
  while (file.readLine(piece, TableLineSize) > 0) {
    // Of a line read in pieces of a table line's size only the piece with the line end is kept.
    if (std::strchr(piece, '\n') != nullptr) copyBounded(last, piece);
  }
  file.seek(at);
  renderLineCells(last);
  consoleFormat(MsgInfoOffset, at);
  consolePrint(state.render.text);
  return 6;
}

std::int16_t reportMode() {
  consolePrint(state.editor.inputMode == 0 ? MsgInfoBrowseMode : MsgInfoInputMode);
  return 8;
}

}  // namespace

std::int16_t infoCommand(std::int16_t n) {
  const long at = state.brailleFile.tell();
  switch (n) {
    case 1: return reportPosition(at);
    case 2: return reportName();
    case 3: return reportSize(at);
    case 4: return reportFileTime();
    case 5: return showCurrentLine(at, false);
    case 6: return showLastFinishedLine(at);
    case 7: return showCurrentLine(at, true);
    case 8: return reportMode();
    default: return -1;
  }
}
