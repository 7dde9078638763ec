// pagefile/position.h - page, line and cell of a byte offset in the BASE file.
#pragma once

// Counts the lines of state.brailleFile from the first body line up to offset and sets
// state.page, state.line and state.cell; uses tableLine. Leaves the stream just after the
// last line it read (at the end of the file when offset is the length).
void positionFromOffset(long offset);
