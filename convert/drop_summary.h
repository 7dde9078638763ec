// convert/drop_summary.h - telling, after "/N" and "/B", what the translation lost.
#pragma once

// Starts recording into state.dropReport for a conversion whose next input line is line.
void startDropReport(long line);
// Ends the recording; when anything was dropped or cut, prints one summary on standard
// error: how many, the first few distinct items and the first line, and the lines cut.
void finishDropReport();
