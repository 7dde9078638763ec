// convert/notation_tokens.h - the token loop of the conversion: Notation into cells of the BASE file.
#pragma once

// Writes the translated Notation in state.workLine through the cell writer: dot groups as
// code characters (wrapping after state.cellsPerLine), "/" as a line end, "*" as the
// page's filler lines, and the page line on line 0 when state.convertPageLine is on. Each
// dot group is looked up as lookupCell does, in state.cellTable, and its code is left in
// state.lastCode; workLine and tableLine stay as they are. The layout must leave room for
// a cell.
void writeNotationTokens();
