// frame/help.h - help sections of COMMAND.DAT and the last edited file in LOG.DAT.
#pragma once

#include <cstdint>

// Prints every section numbered n of state.commandFile. Returns n, or -1 when the last
// section number in the file is below n.
std::int16_t printHelpSection(std::int16_t n);

// Fills state.brailleFileName from LOG.DAT (empty when there is none), cut at a line end.
void loadLastFileName();
// Writes the absolute path of state.brailleFileName into LOG.DAT, without a line end, creating the state
// directory when needed; a failure is reported once on standard error.
void saveLastFileName();

// One line on standard error naming a state file that could not be written, and why;
// only the first call of a run prints.
void reportStateNotWritten(const char* path, int error);
