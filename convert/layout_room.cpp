// convert/layout_room.cpp - a layout with no room for cells stops the run before it writes.
#include "convert/layout_room.h"

#include "convert/messages.h"
#include "frame/fatal_exit.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "platform/console.h"

namespace {

constexpr int NoMessageCode = 0;  // exitWithError then prints only the name

// The page line takes line 0 of every page, so one more line is needed below it.
int fewestLines() { return state.settings.convertPageLine != 0 ? 2 : 1; }

}  // namespace

void prospectiveLayout(int& cells, int& lines) {
  cells = state.place.cellsPerLine;
  lines = state.place.linesPerPage;
  if (state.settings.layoutCode >= MinLayoutCode) {
    cells = layoutCells(state.settings.layoutCode);
    lines = layoutLines(state.settings.layoutCode);
  }
}

void requireLayoutRoom(int cells, int lines, const char* name) {
  // More than two digits would shift the header and leave the lines at odds with it.
  const bool fitsHeader = cells <= MaxLayoutPart && lines <= MaxLayoutPart;
  if (cells >= 1 && lines >= fewestLines() && fitsHeader) return;
  const bool pageLineTakesAll = cells >= 1 && lines == 1 && fitsHeader;
  consoleFormat(pageLineTakesAll ? MsgConvertLayoutNoRoomPageLine : MsgConvertLayoutNoRoom, cells, lines);
  exitWithError(NoMessageCode, name);
}
