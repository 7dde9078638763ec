// pagefile/position.h - page, line and cell of a byte offset in the BASE file.
#pragma once

// Counts the lines of state.brailleFile from the first body line up to offset and sets
// state.place.page, state.place.line and state.place.cell. Leaves the stream just after the
// last line it read (at the end of the file when offset is the length). Clears
// state.place.begunByWrap and state.place.countedElsewhere.
void positionFromOffset(long offset);

// A line at or past the end of its page is line 0 of the next page.
template <typename Count>
void wrapLine(Count& page, Count& line, int linesPerPage) {
  if (line >= linesPerPage) {
    line = 0;
    ++page;
  }
}

// One line further on, into the next page after the last line of a page.
template <typename Count>
void stepLine(Count& page, Count& line, int linesPerPage) {
  ++line;
  wrapLine(page, line, linesPerPage);
}
