// convert/output_file.cpp - same-file refusal and the locked output of a conversion.
#include "convert/output_file.h"

#include <cerrno>

#include "convert/messages.h"
#include "frame/fatal_exit.h"
#include "platform/console.h"
#include "platform/same_file.h"
#include "platform/text_stream.h"

void refuseSameFile(const char* input, const char* output) {
  if (!isSameFile(input, output)) return;
  consoleFormat(MsgConvertSameFile, input, output);
  closeAllStreams();
  endProgram(1);
}

void openOutputOrExit(TextStream& output, const char* name, const char* mode) {
  if (output.open(name, mode, true)) return;
  exitWithError(errno == EWOULDBLOCK ? ErrorBusy : ErrorOpen, name);
}
