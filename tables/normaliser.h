// tables/normaliser.h - any typed or stored line to pure Notation.
#pragma once

#include "frame/run_state.h"

// Rewrites line in place so that every dot group is closed by one "." and "/", "*" and
// "0" stand apart; a non-empty line ends in ".".
void normaliseNotation(char (&line)[WorkLineSize]);
