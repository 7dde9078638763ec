// editor/page_lines.h - the browse letter G: page lines inserted, the file replaced whole.
#pragma once

#include <cstdint>

// Inserts the page line "  " at the head of page n of state.brailleFile, or of every page
// of the new layout when n is 0. The new file is written in full to a scratch file beside
// the old one (tmpFile), locked, synced and renamed over it, so that a kill or a failure
// at any moment leaves the old file or the new one; brailleFile then holds the new one.
// A page area that holds a 0x1A is refused, nothing changed. Leaves page and line as the
// counters of the new layout and the stream at the end of the file.
void insertPageLines(std::int32_t n);
