// convert/notation_to_braille.h - "/N" and "/B": a notation text file into a BASE file.
#pragma once

#include <cstdint>

// "/B" copies its input's lines unchanged up to the first that holds a double-byte
// character, but never more than this many.
constexpr std::int16_t BraillePassMaxLines = 9999;

// Converts state.textFileName into state.brailleFileName as state.settings.runMode says; ends the
// program through exitWithError on a failure. The output (a new file, or a copy of the old
// one that is appended to) takes the name only when complete: a failure or a kill leaves
// the old file, or none. Leaves both files closed and the page count in state.place.page.
void convertNotationFile();
