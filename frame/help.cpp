// frame/help.cpp - COMMAND.DAT sections and LOG.DAT.
#include "frame/help.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "frame/decimal.h"
#include "frame/messages.h"
#include "frame/run_state.h"
#include "platform/absolute_path.h"
#include "platform/console.h"
#include "platform/program_dir.h"
#include "platform/state_file.h"

namespace {

constexpr std::size_t LogReadLimit = 4096;  // a name of 255 bytes, with room for CR bytes in it

}  // namespace

std::int16_t printHelpSection(std::int16_t n) {
  std::int64_t section = 0;  // a heading beyond 16 bits lies above every section asked for
  TextStream& file = state.commandFile;
  file.seek(0);
  char text[WorkLineSize];  // a longer line comes in pieces, each tested for "#" on its own
  while (file.readLine(text, WorkLineSize) > 0) {
    if (text[0] == '#') {
      section = scanDecimal(text + 1).value;
      continue;
    }
    if (section == n) consolePrint(text);
  }
  return section < n ? -1 : n;
}

void loadLastFileName() {
  state.brailleFileName[0] = '\0';
  std::string bytes;
  const StateFileStatus read = readStateFile(state.logPath, bytes, LogReadLimit);
  if (read == StateFileStatus::Link || read == StateFileStatus::NotRegular) reportStateRefused(state.logPath, read);
  if (read != StateFileStatus::Done) return;
  // Read as a text line is: a CR is dropped, 0x1A ends the file, and a line end typed
  // into LOG.DAT by hand is no part of the name; 255 bytes at most.
  std::size_t length = 0;
  for (const char c : bytes) {
    if (c == '\x1a' || c == '\n' || length == NameSize - 1) break;
    if (c != '\r') state.brailleFileName[length++] = c;
  }
  state.brailleFileName[length] = '\0';
}

void saveLastFileName() {
  // The per-user state directory is made on first use.
  if (!ensureDirectory(state.stateDir)) {
    reportStateNotWritten(state.logPath, errno);
    return;
  }
  // The absolute path, so that "." finds the file from any directory; a path too long to
  // be read back is stored as typed.
  const std::string path = absolutePath(state.brailleFileName);
  const std::string name = path.size() < NameSize ? path : state.brailleFileName;
  const StateFileStatus written = writeStateFile(state.logPath, name);
  if (written == StateFileStatus::Link || written == StateFileStatus::NotRegular) {
    reportStateRefused(state.logPath, written);
  } else if (written != StateFileStatus::Done) {
    reportStateNotWritten(state.logPath, errno);
  }
}

void reportStateRefused(const char* path, StateFileStatus why) {
  if (state.outcome.stateWriteReported) return;
  state.outcome.stateWriteReported = true;
  const char* message = why == StateFileStatus::Link ? MsgStateIsLink : MsgStateNotAFile;
  consoleError((std::string(message) + " " + path + "\n").c_str());
}

void reportStateNotWritten(const char* path, int error) {
  if (state.outcome.stateWriteReported) return;
  state.outcome.stateWriteReported = true;
  const std::string line = std::string(MsgStateNotWritten) + " " + path + " (" + std::strerror(error) + ")\n";
  consoleError(line.c_str());
}
