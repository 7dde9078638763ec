// pagefile/header.h - reading, creating and updating the BASE header line.
#pragma once

// Reads the header of state.brailleFile (just opened, at offset 0), or writes one into an
// empty file with the layout from state.settings.layoutCode or the settings. Sets cellsPerLine and
// linesPerPage. Returns 0 for a valid header, 1 for an invalid one (a non-empty file
// whose first line is empty included), changing nothing then.
int readOrCreateHeader();

// Sets state.place.cellsPerLine and state.place.linesPerPage from a layout number, without a check.
void applyLayoutCode(int code);

// Flushes, counts the pages of state.brailleFile from its length and writes the count at
// offset 504 (at most 9999, with a message beyond). Leaves the count in state.place.page and
// sets line and cell for the end of the file.
void updatePageCount();
