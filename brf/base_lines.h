// brf/base_lines.h - the body lines of an open BASE file, whole, with their page and line.
#pragma once

#include <string>

#include "frame/run_state.h"
#include "pagefile/base_format.h"

// One body line of the BASE file, whole, with where it stands.
struct BaseLine {
  long number = 0;      // 0-based over the whole body
  long page = 0;        // 0-based
  long lineInPage = 0;  // 0-based
  std::string cells;    // its code bytes, without the line end
  long strayEndMarks = 0;  // 0x1A bytes the stream passed over in it (openBaseToRead), not in cells
};


// Calls take(line) for every body line of state.brailleFile (its header read, so that
// state.place.linesPerPage holds the page length); a line longer than a read is put together
// from its pieces, and a last line without its line end counts as a line. take returns
// false to stop before the next line.
template <typename Take>
void forEachBaseLine(Take take) {
  state.brailleFile.seek(BodyOffset);
  BaseLine line;
  bool open = false;
  int size;
  char piece[WorkLineSize];
  while ((size = state.brailleFile.readLine(piece, WorkLineSize)) > 0) {
    const bool ends = piece[size - 1] == '\n';
    line.strayEndMarks += state.brailleFile.takeStrayEndMarks();
    line.cells.append(piece, static_cast<std::size_t>(ends ? size - 1 : size));
    open = !ends;
    if (!ends) continue;
    if (!take(line)) return;
    ++line.number;
    line.page = line.number / state.place.linesPerPage;
    line.lineInPage = line.number % state.place.linesPerPage;
    line.cells.clear();
    line.strayEndMarks = 0;
  }
  if (open) take(line);
}
