// find/diff_tool.h - the command line of tactiko-diff.
#pragma once

// Reads "[--dots] [--pages] A.BSE B.BSE" (or --help, --version) and runs it. Returns diff's
// exit status: 0 the same, 1 different, 2 trouble.
int runDiffTool(int argc, char** argv);
