// convert/placeholder.cpp - PLACEHOLDER until the conversions land.
#include "convert/braille_to_notation.h"
#include "convert/notation_to_braille.h"

void convertNotationFile() {}
void convertBrailleToText() {}
