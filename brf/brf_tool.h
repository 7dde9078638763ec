// brf/brf_tool.h - the command line of tactiko-brf.
#pragma once

// Reads "export IN.BSE OUT.BRF [options]", "import IN.BRF OUT.BSE [options]" or "--help"
// and runs it. Returns the exit status: 0, or 1 after a message.
int runBrfTool(int argc, char** argv);
