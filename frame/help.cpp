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
  if (!state.logFile.open(state.logPath, "r")) return;
  state.logFile.readLine(state.brailleFileName, NameSize);
  state.logFile.close();
  // A line end typed into LOG.DAT by hand is no part of the name.
  state.brailleFileName[std::strcspn(state.brailleFileName, "\r\n")] = '\0';
}

void saveLastFileName() {
  // The per-user state directory is made on first use.
  const bool dirReady = ensureDirectory(state.stateDir);
  const int dirError = errno;
  if (dirReady && state.logFile.open(state.logPath, "w")) {
    // The absolute path, so that "." finds the file from any directory; a path too long to
    // be read back is stored as typed.
    const std::string path = absolutePath(state.brailleFileName);
    const char* name = path.size() < NameSize ? path.c_str() : state.brailleFileName;
    const bool written = state.logFile.writeText(name) && state.logFile.flush();
    state.logFile.close();
    if (written) return;
  }
  reportStateNotWritten(state.logPath, dirReady ? errno : dirError);
}

void reportStateNotWritten(const char* path, int error) {
  if (state.outcome.stateWriteReported) return;
  state.outcome.stateWriteReported = true;
  const std::string line = std::string(MsgStateNotWritten) + " " + path + " (" + std::strerror(error) + ")\n";
  consoleError(line.c_str());
}
