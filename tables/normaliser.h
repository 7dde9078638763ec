// tables/normaliser.h - any typed or stored line to pure Notation.
#pragma once

// Rewrites state.workLine so that every dot group is closed by one "." and "/", "*" and
// "0" stand apart; a non-empty line ends in ".".
void normaliseNotation();
