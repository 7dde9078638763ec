// tables/drop_record.h - noting what the translation loses while a conversion records it.
//
// Each call counts into state.dropReport when its recording is on and does nothing
// otherwise; the line is state.dropReport.inputLine.
#pragma once

#include <cstddef>

// A character that no table holds was dropped (bytes: its one or two bytes).
void recordDroppedCharacter(const char* bytes, std::size_t n);
// A dot group whose pattern the cell table lacks was dropped (dot 1 = bit 0).
void recordDroppedGroup(int dotBits);
// A pass cut the line being translated at 1023 bytes.
void recordCutLine();
