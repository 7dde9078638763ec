// frame/help.h - help sections of COMMAND.DAT and the last edited file in LOG.DAT.
#pragma once

#include <cstdint>

#include "platform/state_file.h"

// Prints every section numbered n of state.commandFile. Returns n, or -1 when the last
// section number in the file is below n.
std::int16_t printHelpSection(std::int16_t n);

// Fills state.brailleFileName from LOG.DAT (empty when there is none), cut at a line end.
// A LOG.DAT that is a link, a FIFO or a device is not read, and said so on standard error.
void loadLastFileName();
// Writes the absolute path of state.brailleFileName into LOG.DAT by replacement, without a
// line end, creating the state directory when needed; a LOG.DAT that is a link, a FIFO or
// a device is left as it is. A failure is reported once on standard error.
void saveLastFileName();

// One line on standard error naming a state file that is a link or no regular file, and
// so was neither read nor written; only the first report of a run prints.
void reportStateRefused(const char* path, StateFileStatus why);

// One line on standard error naming a state file that could not be written, and why;
// only the first call of a run prints.
void reportStateNotWritten(const char* path, int error);
