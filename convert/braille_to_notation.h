// convert/braille_to_notation.h - "/R": a BASE file into a notation text file.
#pragma once

// Renders every line of state.brailleFileName into state.textFileName with page markers
// and line-end marks; ends the program through exitWithError on a failure.
void convertBrailleToText();
