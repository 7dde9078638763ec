// tables/foreign_quotation.h - the letters inside a foreign quotation take no letter sign.
#pragma once

#include "frame/run_state.h"

// Before the table passes, since a table cannot see an opening mark beyond a blank: from “
// to ” and from ‘ to ’ (or to the end of the line) full-width letters become half-width
// ones, which HAN2NUM.DAT writes as bare letter cells with the capital sign. Inside “ ”
// the English punctuation goes too: ’ the apostrophe (half-width '), ， the comma (dot 2)
// and ． the full stop (the mark > of HAN2NUM.DAT), ＠ the at sign of computer braille (dot 4). A “ ” around kana or kanji is a カギ
// and becomes 「 」. Works on line in place, which only gets shorter.
void halveQuotedLetters(char (&line)[WorkLineSize]);
