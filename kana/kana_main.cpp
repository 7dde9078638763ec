// kana/kana_main.cpp - the entry of tactiko-kana.
#include "kana/kana_tool.h"

int main(int argc, char** argv) { return runKanaTool(argc, argv); }
