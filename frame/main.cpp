// frame/main.cpp - the program's entry.
#include "frame/startup.h"

int main(int argc, char** argv) { return runProgram(argc, argv); }
