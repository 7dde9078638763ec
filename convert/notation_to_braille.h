// convert/notation_to_braille.h - "/N" and "/B": a notation text file into a BASE file.
#pragma once

#include <cstdint>

// "/B" copies its input's lines unchanged up to the first that holds a double-byte
// character, but never more than this many.
constexpr std::int16_t BraillePassMaxLines = 9999;

// How a new output file is written: in place, as "/N" does (its lock held from the start),
// or under a scratch name put in place when whole (a tool's output: see openReplacedOutputOrExit).
// A run that appends to a file that is there writes in place either way.
enum class NotationOutput { InPlace, Replaced };

// Converts state.textFileName into state.brailleFileName as state.settings.runMode says; ends the
// program through exitWithError on a failure. Leaves both files closed and the page
// count in state.place.page.
void convertNotationFile(NotationOutput output = NotationOutput::InPlace);
