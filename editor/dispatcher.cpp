// editor/dispatcher.cpp - from a "$" or "-" line to help, a command group or the end of input.
#include "editor/dispatcher.h"

#include <cstring>

#include "editor/edit_commands.h"
#include "editor/info_commands.h"
#include "editor/messages.h"
#include "editor/mode_commands.h"
#include "frame/decimal.h"
#include "frame/help.h"
#include "frame/run_state.h"
#include "platform/console.h"

namespace {

constexpr std::int16_t CommandHelpSection = 97;
constexpr std::int16_t EndCommand = 99;

// The group result of the command text, whose number is n (none beyond 16 bits); -1 when
// nothing handles it.
std::int16_t runCommand(const char* text, std::optional<std::int16_t> number) {
  if (text[0] == 'H' || text[0] == 'h') return printHelpSection(CommandHelpSection);
  if (!number.has_value()) return -1;
  const std::int16_t n = *number;
  if (n % 10 == 0) return printHelpSection(n);
  if (n >= 0 && n <= 10) return infoCommand(n);
  if (n >= 11 && n <= 20) return editCommand(n, commandArgument(text));
  if (n >= 21 && n <= 30) return modeCommand(n, commandArgument(text));
  return -1;
}

}  // namespace

LineOutcome dispatchCommand(const char* line) {
  const char* text = line + 1;  // behind the prefix
  const std::optional<std::int16_t> n = readDecimal<std::int16_t>(text);  // "H" in front reads as 0
  if (n == EndCommand) return LineOutcome::End;
  if (runCommand(text, n) < 0) consolePrint(MsgLoopCommandFailed);
  consolePrint(MsgLoopCommandEnd);
  state.render.text[0] = '\0';
  return LineOutcome::GoOn;
}

std::optional<std::int16_t> commandArgument(const char* commandText) {
  const char* dot = std::strchr(commandText, '.');
  if (dot == nullptr) return 0;
  return readDecimal<std::int16_t>(dot + 1);
}
