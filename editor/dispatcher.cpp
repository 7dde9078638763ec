// editor/dispatcher.cpp - from a "$" or "-" line to help, a command group or the end of input.
#include "editor/dispatcher.h"

#include <cstring>

#include "editor/edit_commands.h"
#include "editor/info_commands.h"
#include "editor/messages.h"
#include "editor/mode_commands.h"
#include "frame/bounded.h"
#include "frame/decimal.h"
#include "frame/help.h"
#include "frame/run_state.h"
#include "platform/console.h"

namespace {

constexpr std::int16_t CommandHelpSection = 97;
constexpr std::int16_t EndCommand = 99;

void removePrefix() {
  char* text = state.workLine;
  std::memmove(text, text + 1, std::strlen(text));  // the terminator moves with the rest
}

// The group result of command text whose number is n; -1 when nothing handles it.
std::int16_t runCommand(std::int16_t n) {
  const char first = state.workLine[0];
  if (first == 'H' || first == 'h') return printHelpSection(CommandHelpSection);
  if (n % 10 == 0) return printHelpSection(n);
  if (n >= 0 && n <= 10) return infoCommand(n);
  if (n >= 11 && n <= 20) return editCommand(n);
  if (n >= 21 && n <= 30) return modeCommand(n);
  return -1;
}

}  // namespace

void dispatchCommand() {
  removePrefix();
  const std::int16_t n = readDecimal(state.workLine);  // "H" in front reads as 0
  if (n == EndCommand) {
    copyBounded(state.workLine, ";");
    return;
  }
  if (runCommand(n) < 0) consolePrint(MsgLoopCommandFailed);
  consolePrint(MsgLoopCommandEnd);
  state.workLine[0] = '\0';
  state.renderLine[0] = '\0';
}

std::int16_t commandArgument() {
  const char* dot = std::strchr(state.workLine, '.');
  return dot == nullptr ? 0 : readDecimal(dot + 1);
}
