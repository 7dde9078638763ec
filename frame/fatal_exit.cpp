// frame/fatal_exit.cpp - fatal messages and the end of the program.
#include "frame/fatal_exit.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/messages.h"
#include "platform/console.h"
#include "platform/text_stream.h"

namespace {

// Set by a harness once for its whole run, so a fresh RunState leaves it alone.
void (*endProgramHandler)(int) = nullptr;

}  // namespace

void exitWithError(int code, const char* name) {
  const int reason = errno;
  switch (code) {
    case ErrorOpen: consolePrint(MsgErrorOpen); break;
    case ErrorBaseFile: consolePrint(MsgErrorBaseFile); break;
    case ErrorTextFile: consolePrint(MsgErrorTextFile); break;
    case ErrorWrite: consolePrint(MsgErrorWrite); break;
    case ErrorBusy: consolePrint(MsgErrorBusy); break;
    default: break;
  }
  consoleFormat(" (%s)\n", name);
  if (code == ErrorOpen && reason != 0) {
    const std::string line = std::string(name) + ": " + std::strerror(reason) + "\n";
    consoleError(line.c_str());
  }
  closeAllStreams();
  endProgram(1);
}

void endProgram(int status) {
  if (endProgramHandler != nullptr) endProgramHandler(status);
  std::exit(status);
}

void setEndProgramHandler(void (*handler)(int)) { endProgramHandler = handler; }
