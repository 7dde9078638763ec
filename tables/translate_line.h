// tables/translate_line.h - the one road of a typed or stored line to pure Notation.
#pragma once

// Rewrites state.workLine: the rules a key table cannot see first (prepareForTables), then
// the full-width table (ZEN2NUM.DAT), the normaliser and the half-width table (HAN2NUM.DAT),
// in this order. Afterwards every dot group is closed by one "." and a non-empty line ends
// in "."; the rewritten line is cut at 1023 bytes.
void translateLine();
