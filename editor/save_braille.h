// editor/save_braille.h - the browse letter B: pages of the BASE file saved as a new BASE file.
#pragma once

#include <cstdint>

// Asks for a file name and writes the header line of state.brailleFile and the lines of
// page n (every line when n is 0) into it, byte for byte. Uses textFileName and
// textFile; leaves page and line at the last page of the file and the stream of
// brailleFile where it was.
void savePagesAsBraille(std::int32_t n);
