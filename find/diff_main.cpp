// find/diff_main.cpp - the entry of tactiko-diff.
#include "find/diff_tool.h"

int main(int argc, char** argv) { return runDiffTool(argc, argv); }
