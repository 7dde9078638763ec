// find/find_tool.h - the command line of tactiko-find.
#pragma once

// Reads "[-c] TEXT FILE.BSE..." (or --help, --version) and runs it. Returns grep's exit
// status: 0 when something was found, 1 when nothing was, 2 when a file could not be read
// or the command line was wrong.
int runFindTool(int argc, char** argv);
