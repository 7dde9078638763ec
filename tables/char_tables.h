// tables/char_tables.h - the character-to-dots table passes over workLine.
#pragma once

// Rewrites every character of state.workLine that begins with a byte of 0x80 or above
// through state.zen2num, then splits doubled bytes and collapses dot runs.
void translateFullWidth();
// Rewrites every byte of state.workLine except 1-6 . / * ; through state.han2num, then
// splits doubled bytes and collapses dot runs.
void translateHalfWidth();
// Puts "." between every two equal adjacent bytes of state.workLine.
void splitDoubledCharacters();
// Makes every run of dots in state.workLine a single ".".
void collapseDotRuns();
