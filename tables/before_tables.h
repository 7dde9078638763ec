// tables/before_tables.h - the rules a key table cannot see, applied to a line before them.
#pragma once

#include "frame/run_state.h"

// On line, in place, in this order: iteration marks written out, letters inside a foreign
// quotation made half-width, half-width capitals in a row marked. One quick look first
// tells which of them the line needs; most lines need none.
// True when the capital words cut the line at 1023 bytes.
bool prepareForTables(char (&line)[WorkLineSize]);
