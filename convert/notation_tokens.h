// convert/notation_tokens.h - the token loop of the conversion: Notation into cells of the BASE file.
#pragma once

struct TranslatedLine;

// Writes the translated Notation of line through the cell writer: dot groups as code
// characters (wrapping after state.place.cellsPerLine), "/" as a line end, "*" as the page's
// filler lines, and the page line on line 0 when state.settings.convertPageLine is on. Each dot
// group is looked up in the cell table as it stands; a group it lacks is dropped and
// recorded. The layout must leave room for a cell.
void writeNotationTokens(const TranslatedLine& line);
