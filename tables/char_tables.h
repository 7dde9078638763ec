// tables/char_tables.h - the character-to-dots table passes over a line, each on its own.
//
// translateLine runs them together; these are its steps one at a time, in place on line.
#pragma once

#include "frame/run_state.h"

// Rewrites every character of line that begins with a byte of 0x80 or above through
// state.zen2num, then splits doubled bytes and collapses dot runs.
void translateFullWidth(char (&line)[WorkLineSize]);
// Rewrites every byte of line except 1-6 . / * ; through state.han2num, then splits
// doubled bytes and collapses dot runs.
void translateHalfWidth(char (&line)[WorkLineSize]);
// Puts "." between every two equal adjacent bytes of line.
void splitDoubledCharacters(char (&line)[WorkLineSize]);
// Makes every run of dots in line a single ".".
void collapseDotRuns(char (&line)[WorkLineSize]);
