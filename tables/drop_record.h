// tables/drop_record.h - noting what the translation loses while a conversion records it.
//
// A translation notes what it drops in a LineDrops of its own; the caller takes the
// line's losses into state.conversion.dropReport (recordLineDrops), which counts them only while its
// recording is on, for the line state.conversion.dropReport.inputLine.
#pragma once

#include <cstddef>

#include "frame/run_state.h"

// The characters one translation dropped: how many, and the first distinct ones as the
// summary shows them. As many as the report keeps are enough: merged in order they leave
// the report as noting each drop there would have.
struct LineDrops {
  long count = 0;
  int exampleCount = 0;
  char examples[DropReport::Examples][DropReport::ExampleSize];  // the first exampleCount are set
};

// A character that no table holds was dropped (bytes: its one or two bytes).
void noteDroppedCharacter(LineDrops& drops, const char* bytes, std::size_t n);
// Empties drops for another line.
inline void clearLineDrops(LineDrops& drops) {
  drops.count = 0;
  drops.exampleCount = 0;
}
// Takes what a translation dropped into the report.
void recordLineDrops(const LineDrops& drops);
// A dot group whose pattern the cell table lacks was dropped (dot 1 = bit 0).
void recordDroppedGroup(int dotBits);
// A pass cut the line being translated at 1023 bytes; a line is counted once.
void recordCutLine();
