// check/check_main.cpp - the entry of tactiko-check.
#include "check/check_tool.h"

int main(int argc, char** argv) { return runCheckTool(argc, argv); }
