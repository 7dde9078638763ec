// tables/iteration_marks.h - ゝ ゞ ヽ ヾ written out as the kana they repeat.
#pragma once

#include "frame/run_state.h"

// Before the table passes, since a key table cannot look back at the kana before a mark:
// ゝ and ヽ become the kana before them, ゞ and ヾ its voiced form (ウ voiced is ヴ). A
// mark after anything but a kana stays, for the tables to drop. Works on line in place;
// its length does not change.
void expandIterationMarks(char (&line)[WorkLineSize]);
