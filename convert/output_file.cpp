// convert/output_file.cpp - same-file refusal and the replaced output of a conversion.
#include "convert/output_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "convert/messages.h"
#include "frame/fatal_exit.h"
#include "platform/byte_file.h"
#include "platform/console.h"
#include "platform/file_replace.h"
#include "platform/same_file.h"
#include "platform/text_stream.h"

namespace {

// The replaced output under way (one a run), holding the lock on the file it replaces;
// it ends with the run, the scratch file removed when it was not put in place.
ReplacementFile replacement;

[[noreturn]] void abandonAndExit(int code, const char* name) {
  const int reason = errno;
  replacement.abandon();
  errno = reason;
  exitWithError(code, name);
}

void beginOrExit(TextStream& output, const char* name, const char* mode) {
  // The replacement takes the target's lock before it makes the scratch file.
  if (replacement.begin(name, TargetName::FollowLink, std::strchr(mode, '+') != nullptr) &&
      replacement.openStream(output, mode)) {
    removeStaleScratchOf(name);  // this run's own scratch is locked and newer than the run
    return;
  }
  abandonAndExit(errno == EWOULDBLOCK ? ErrorBusy : ErrorOpen, name);
}

// The old file's bytes as they are stored, 0x1A and all, at the start of the scratch file.
void copyOldFileOrExit(TextStream& output, const char* name) {
  ByteFile old;
  if (!old.open(name)) abandonAndExit(ErrorOpen, name);
  static unsigned char chunk[1 << 16];
  long offset = 0;
  long got = 0;
  while ((got = old.read(chunk, sizeof chunk)) > 0) {
    if (!output.writeStoredBytes(offset, reinterpret_cast<const char*>(chunk), got)) abandonAndExit(ErrorWrite, name);
    offset += got;
  }
  if (got < 0) abandonAndExit(ErrorOpen, name);
}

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

void openReplacedOutputOrExit(TextStream& output, const char* name, const char* mode) {
  beginOrExit(output, name, mode);
}

bool openAppendedOutputOrExit(TextStream& output, const char* name) {
  struct stat info;
  if (::stat(name, &info) != 0) return false;
  beginOrExit(output, name, "r+");
  // A device or a pipe is written in place: the stream is on the file itself.
  if (!output.isFile(name)) copyOldFileOrExit(output, name);
  return true;
}

void finishReplacedOutputOrExit(TextStream& output, const char* name) {
  const bool written = output.flush() && !output.hasError();
  output.close();
  if (!written || !replacement.commit()) abandonAndExit(ErrorWrite, name);
}
