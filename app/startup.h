// app/startup.h - start-up, command line, run modes and the editor start.
#pragma once

// The whole run: data files, settings, banner, command line, then a conversion or the
// editor. Returns the exit status.
int runProgram(int argc, char** argv);
