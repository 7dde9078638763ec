// convert/output_file.cpp - same-file refusal and the locked output of a conversion.
#include "convert/output_file.h"

#include <cerrno>

#include "convert/messages.h"
#include "frame/fatal_exit.h"
#include "platform/console.h"
#include "platform/file_replace.h"
#include "platform/same_file.h"
#include "platform/text_stream.h"

namespace {

// The replaced output under way (one a run) and the lock on the file it replaces; both
// end with the run, the scratch file removed when it was not put in place.
ReplacementFile replacement;
TextStream heldTarget;

}  // namespace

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

void openReplacedOutputOrExit(TextStream& output, const char* name) {
  // Opening for update asks what "w+" asks of a file that is there, without emptying it.
  if (!heldTarget.open(name, "r+", true) && errno != ENOENT) {
    exitWithError(errno == EWOULDBLOCK ? ErrorBusy : ErrorOpen, name);
  }
  // The target's lock is held through heldTarget: a second lock on it would be refused.
  if (replacement.begin(name) && output.open(replacement.path().c_str(), "w+")) return;
  const int reason = errno;
  replacement.abandon();
  heldTarget.close();
  errno = reason;
  exitWithError(ErrorOpen, name);
}

void finishReplacedOutputOrExit(TextStream& output, const char* name) {
  const bool written = output.flush() && !output.hasError();
  output.close();
  if (!written || !replacement.commit()) {
    replacement.abandon();
    heldTarget.close();
    exitWithError(ErrorWrite, name);
  }
  heldTarget.close();  // the lock goes once the new file is in place
}
