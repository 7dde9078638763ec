// tables/translate_line.h - the one road of a typed or stored line to pure Notation.
//
// Text in, Notation out: the caller hands the line over and gets back the Notation, whether
// anything was cut and what was dropped; nothing of the run state is written. The cells of
// the Notation come from its tokens (tables/notation_reader.h) and the cell table
// (lookupCell); textToCells does both for a caller that wants only the cells.
#pragma once

#include <string>

#include "frame/run_state.h"
#include "tables/drop_record.h"

struct TranslatedLine {
  char text[WorkLineSize];  // the Notation, NUL-terminated: dot groups closed by ".", "/", "*"
  bool cut = false;         // a pass cut the line at 1023 bytes
  LineDrops drops;          // characters that no table holds
};

// Translates text (Shift-JIS, at most 1023 bytes are read): the rules a key table cannot
// see first (prepareForTables), then the full-width table (ZEN2NUM.DAT), the normaliser and
// the half-width table (HAN2NUM.DAT), in this order. Afterwards every dot group is closed by
// one "." and a non-empty line ends in "."; the result is cut at 1023 bytes.
void translateLine(const char* text, TranslatedLine& out);

// Takes a translation's losses into state.conversion.dropReport (counted while it records).
void recordTranslationLoss(const TranslatedLine& line);

// The cells of a text line: the code characters of its dot groups in order, "/" and "*"
// (line and page ends) as '\n' and '\f'; a group the cell table lacks is left out and
// counted in dropped. ";" is a byte of a dot group here, as in a conversion.
struct LineCells {
  std::string codes;
  bool cut = false;    // the translation cut the line at 1023 bytes
  long dropped = 0;    // characters and dot groups that became no cell
};
LineCells textToCells(const char* text);
