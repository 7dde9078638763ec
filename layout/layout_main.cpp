// layout/layout_main.cpp - the entry of tactiko-layout.
#include "layout/layout_tool.h"

int main(int argc, char** argv) { return runLayoutTool(argc, argv); }
