// frame/help.h - help sections of COMMAND.DAT and the last edited file in LOG.DAT.
#pragma once

#include <cstdint>

// Prints every section numbered n of state.commandFile; uses workLine. Returns n, or -1
// when the last section number in the file is below n.
std::int16_t printHelpSection(std::int16_t n);

// Fills state.brailleFileName from LOG.DAT (empty when there is none), cut at a line end.
void loadLastFileName();
// Writes state.brailleFileName into LOG.DAT, without a line end; silent on failure.
void saveLastFileName();
