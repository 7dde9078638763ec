// frame/fatal_exit.h - the one way the program stops on a fatal error, and its end seam.
#pragma once

enum ErrorCode { ErrorOpen = 1, ErrorBaseFile = 2, ErrorTextFile = 3, ErrorWrite = 4, ErrorBusy = 5 };

// Prints the message of code (none for an unknown code), then " (name)\n", closes every
// stream and ends the program with status 1. An open that failed also gets the system's
// reason (errno as the failed open left it) on standard error.
[[noreturn]] void exitWithError(int code, const char* name);

// Every end of the program with a status goes through here: std::exit, unless a harness
// that runs the program in-process (a fuzzer) has set a handler, which must not return.
[[noreturn]] void endProgram(int status);
void setEndProgramHandler(void (*handler)(int status));
