// convert/notation_tokens.h - the token loop of the conversion: Notation into cells of the BASE file.
#pragma once

// Writes the translated Notation in state.workLine at the stream position of
// state.brailleFile: dot groups as code characters (wrapping after state.cellsPerLine),
// "/" as a line end, "*" as the page's filler lines, and the page line on line 0 when
// state.convertPageLine is on. Moves state.page, line and cell along. Each dot group is
// read and looked up as lookupCell does, in state.cellTable, and its code is left in
// state.lastCode; workLine and tableLine stay as they are. The layout must leave room for
// a cell.
void writeNotationTokens();

struct DotGroups;

// The same for a translated line given by its dot groups alone (each closed by a ".", no
// "/" or "*" between them), as translateLineToGroups gives them.
void writeDotGroups(const DotGroups& groups);
