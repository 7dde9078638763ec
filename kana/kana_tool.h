// kana/kana_tool.h - the command line of tactiko-kana.
#pragma once

// Reads "[options] IN.TXT OUT.TXT" or "--help" and runs it. Returns the exit status: 0,
// or 1 after a message on standard error.
int runKanaTool(int argc, char** argv);
