// layout/layout_tool.h - the command line of tactiko-layout.
#pragma once

// Reads "IN.BSE OUT.BSE CCLL [--page-lines|--no-page-lines] [--numbers]" or "--help" and
// runs it. Returns the exit status: 0, or 1 after a message.
int runLayoutTool(int argc, char** argv);
