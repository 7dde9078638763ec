// convert/output_file.cpp - same-file refusal and the locked output of a conversion.
#include "convert/output_file.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "convert/messages.h"
#include "frame/fatal_exit.h"
#include "platform/console.h"
#include "platform/file_replace.h"
#include "platform/same_file.h"
#include "platform/text_stream.h"

namespace {

// The replaced output under way (one a run), holding the lock on the file it replaces;
// it ends with the run, the scratch file removed when it was not put in place.
ReplacementFile replacement;

}  // namespace

void refuseSameFile(const char* input, const char* output) {
  if (!isSameFile(input, output)) return;
  consoleFormat(MsgConvertSameFile, input, output);
  closeAllStreams();
  endProgram(1);
}

void removeStaleScratchOf(const char* name) {
  for (const std::string& scratch : removeStaleScratchFiles(name, programStartTime())) {
    char line[1024];
    std::snprintf(line, sizeof line, MsgStaleScratchRemoved, scratch.c_str());
    consoleError(line);
  }
}

void openOutputOrExit(TextStream& output, const char* name, const char* mode) {
  if (output.open(name, mode, true)) {
    removeStaleScratchOf(name);
    return;
  }
  exitWithError(errno == EWOULDBLOCK ? ErrorBusy : ErrorOpen, name);
}

void openReplacedOutputOrExit(TextStream& output, const char* name) {
  // The replacement takes the target's lock before it makes the scratch file.
  if (replacement.begin(name) && replacement.openStream(output, "w+")) {
    removeStaleScratchOf(name);  // this run's own scratch is locked and newer than the run
    return;
  }
  const int reason = errno;
  replacement.abandon();
  errno = reason;
  exitWithError(reason == EWOULDBLOCK ? ErrorBusy : ErrorOpen, name);
}

void finishReplacedOutputOrExit(TextStream& output, const char* name) {
  const bool written = output.flush() && !output.hasError();
  output.close();
  if (!written || !replacement.commit()) {
    replacement.abandon();
    exitWithError(ErrorWrite, name);
  }
}
