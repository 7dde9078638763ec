// find/find_main.cpp - the entry of tactiko-find.
#include "find/find_tool.h"

int main(int argc, char** argv) { return runFindTool(argc, argv); }
