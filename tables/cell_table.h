// tables/cell_table.h - a dot group to its code character and display text.
#pragma once

#include <cstdint>

// Looks up the dot group in state.workLine (digits 1 to 6, "0" ends them, anything else
// ignored) in state.cellTable. Returns the code character, also kept in state.lastCode,
// or 0; on success state.tableLine holds the display text, after a miss it is empty, and
// an empty group leaves it untouched. Does not change workLine.
std::uint8_t lookupCell();
