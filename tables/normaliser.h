// tables/normaliser.h - any typed or stored line to pure Notation.
#pragma once

// Rewrites state.workLine so that every dot group is closed by one "." and "/", "*" and
// "0" stand apart; a non-empty line ends in ".".
void normaliseNotation();
// translateFullWidth, normaliseNotation and translateHalfWidth on state.workLine.
void translateLine();

struct DotGroups;

// translateLine; when the translated line is dot groups alone and was put together
// stretch by stretch (translation_pieces.h), groups also gets them and the result is true.
bool translateLineToGroups(DotGroups& groups);
