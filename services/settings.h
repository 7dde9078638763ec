// services/settings.h - CONFIG.DAT, the shipped one and then the user's, into the RunState.
#pragma once

class TextStream;

// Told of a value outside its key's range, which is not taken: value is the number, or
// for one beyond every integer the digits as written.
using OutOfRangeReport = void (*)(const char* key, const char* value, int lowest, int highest);

// Reads the settings file from its current position to its end into state: "-k=" cells
// per line, "-g=" lines per page, "-p=" editor page lines, "-q=" conversion page lines,
// "-u=" the dot view, "-s=" six-key entry, "-c=" the chord window, "-w=" word wrap, "-n="
// numbered page lines. Keys are compared without regard to case; a line beginning with
// ";" is a comment. A value out of range goes to report (nullptr: silently) and is not taken.
void readSettings(TextStream& config, OutOfRangeReport report);

// The shipped file at shippedPath, then the user's at userPath ("" for none), whose keys
// win one by one; a missing user file is the usual case. False, with nothing read, when
// the shipped file cannot be opened.
bool loadSettings(const char* shippedPath, const char* userPath, OutOfRangeReport report);
