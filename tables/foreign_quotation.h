// tables/foreign_quotation.h - the letters inside a foreign quotation take no letter sign.
#pragma once

#include "frame/run_state.h"

// Before the table passes, since a table cannot see an opening mark beyond a blank: from “
// to ” and from ‘ to ’ (or to the end of the line) full-width letters become half-width
// ones, which HAN2NUM.DAT writes as bare letter cells with the capital sign. Works on
// line in place, which only gets shorter.
void halveQuotedLetters(char (&line)[WorkLineSize]);
