// check/check_tool.h - tactiko-check: a finished book checked before it goes to a library.
#pragma once

// Runs tactiko-check with its command line; returns the exit status (0 nothing found, 1
// findings, 2 a file could not be read).
int runCheckTool(int argc, char** argv);
