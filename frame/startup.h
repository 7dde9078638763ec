// frame/startup.h - start-up, command line, run modes, the editor start and the fatal exit.
#pragma once

enum ErrorCode { ErrorOpen = 1, ErrorBaseFile = 2, ErrorTextFile = 3, ErrorWrite = 4 };

// The whole run: data files, settings, banner, command line, then a conversion or the
// editor. Returns the exit status.
int runProgram(int argc, char** argv);

// Prints the message of code (none for an unknown code), then " (name)\n", closes every
// stream and ends the program with status 1.
[[noreturn]] void exitWithError(int code, const char* name);

// Every end of the program with a status goes through here: std::exit, unless a harness
// that runs the program in-process (a fuzzer) has set a handler, which must not return.
[[noreturn]] void endProgram(int status);
void setEndProgramHandler(void (*handler)(int status));
