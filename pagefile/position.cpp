// pagefile/position.cpp - turning a file offset into page, line and cell by counting lines.
#include "pagefile/position.h"

#include "frame/run_state.h"
#include "pagefile/base_format.h"

void positionFromOffset(long offset) {
  state.page = 0;
  state.line = 0;
  state.cell = 0;
  TextStream& file = state.brailleFile;
  if (!file.isOpen()) return;
  file.seek(BodyOffset);
  while (file.tell() < offset) {
    const int length = file.readLine(state.tableLine, TableLineSize);
    if (length == 0) break;
    // A line longer than the buffer arrives in pieces; only the piece with the line end counts a line.
    if (state.tableLine[length - 1] == '\n') {
      state.cell = 0;
      ++state.line;
    } else {
      state.cell = static_cast<std::int16_t>(length);
    }
    if (state.line >= state.linesPerPage) {
      state.line = 0;
      ++state.page;
    }
  }
}
