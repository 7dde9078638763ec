// tables/capital_words.h - half-width capitals written as one word take one sign for it.
#pragma once

#include "frame/run_state.h"

// Before the table passes, since a table sees one half-width letter at a time: a run of two
// or more half-width capitals becomes the marker "^" and the run in lower case, which
// HAN2NUM.DAT writes as the double capital sign and the bare letters. Two-byte characters
// are stepped over whole. Works on line in place; a line that would pass 1023 bytes is cut
// there, and true returned.
bool markCapitalWords(char (&line)[WorkLineSize]);
