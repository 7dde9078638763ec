// convert/drop_summary.h - telling, after "/N" and "/B", what the translation lost.
#pragma once

#include "platform/text_line_reader.h"

// Starts recording into state.conversion.dropReport for a conversion whose next input line is line.
void startDropReport(long line);
// Adds what converting a UTF-8 input line lost, at the current input line.
void recordEncodingLoss(const TextLineLoss& loss);
// Ends the recording; when anything was dropped or cut, prints one summary on standard
// error: how many, the first few distinct items and the first line, and the lines cut.
void finishDropReport();
