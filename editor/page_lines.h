// editor/page_lines.h - the browse letter G: page lines inserted through TENJI.TMP.
#pragma once

#include <cstdint>

// Inserts the page line "  " at the head of page n of state.brailleFile, or of every page
// of the new layout when n is 0, through tmpFile (state.tmpPath). The braille file is
// rewritten only after every write to TENJI.TMP succeeded. Leaves page and line as the
// counters of the new layout and the stream at the end of the file.
void insertPageLines(std::int16_t n);
