// app/settings.h - CONFIG.DAT into the RunState.
#pragma once

class TextStream;

// Reads the settings file from its current position to its end into state: "-k=" cells
// per line, "-g=" lines per page, "-p=" editor page lines, "-q=" conversion page lines,
// "-u=" the dot view. A cells or lines value outside 1 to 99 is reported and not taken.
void readConfig(TextStream& config);
