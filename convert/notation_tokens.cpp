// convert/notation_tokens.cpp - dot groups, line breaks, page breaks and page lines, written silently.
#include "convert/notation_tokens.h"

#include <cstring>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "tables/cell_table.h"

namespace {

// The translated line; workLine then holds one dot group at a time for lookupCell, so the
// line is walked once instead of being shifted down after every token.
char notation[WorkLineSize];

void advanceLine() {
  if (++state.line >= state.linesPerPage) {
    state.line = 0;
    ++state.page;
  }
}

void breakLine() {
  state.brailleFile.writeByte('\n');
  state.cell = 0;
  advanceLine();
}

bool pageLineDue() { return state.convertPageLine != 0 && state.line == 0; }

void startPageLine() {
  // A line 0 that already holds cells (the unfinished end of an appended file) is ended
  // as it stands, and that page keeps no page line.
  if (state.cell == 0) {
    state.brailleFile.writeText(PageLineText);
  } else {
    state.brailleFile.writeByte('\n');
  }
  state.line = 1;
  state.cell = 0;
}

// The first filler line also closes a line that holds cells, behind its cells.
void fillPage() {
  state.cell = 0;
  while (state.line < state.linesPerPage) {
    state.brailleFile.writeText(FillerLineText);
    ++state.line;
  }
  state.line = 0;
  ++state.page;
}

// False when the line was full: the group then goes to the next line and is tried again.
bool writeDotGroup(const char* group, std::size_t length) {
  std::memcpy(state.workLine, group, length);  // the group is part of a line that fit workLine
  state.workLine[length] = '\0';
  if (lookupCell() == 0) return true;  // unknown pattern: dropped, the position stays
  if (++state.cell <= state.cellsPerLine) {
    state.brailleFile.writeByte(static_cast<char>(state.lastCode));
    return true;
  }
  breakLine();
  return false;
}

}  // namespace

void writeNotationTokens() {
  copyBounded(notation, state.workLine);
  const char* front = notation;
  while (*front != '\0') {
    if (*front == '.') {
      ++front;
    } else if (pageLineDue()) {
      startPageLine();  // then the same token again
    } else if (*front == '/') {
      ++front;
      breakLine();
    } else if (*front == '*') {
      ++front;
      fillPage();
    } else {
      // A translated line ends in "."; without one the group runs to the end of the line.
      const char* close = front + std::strcspn(front, ".");
      if (writeDotGroup(front, static_cast<std::size_t>(close - front))) front = *close != '\0' ? close + 1 : close;
    }
  }
}
