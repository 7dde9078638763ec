// brf/brf_main.cpp - the entry of tactiko-brf.
#include "brf/brf_tool.h"

int main(int argc, char** argv) { return runBrfTool(argc, argv); }
