// editor/mode_commands.cpp - the page-line rule, browse or input mode, and the layout.
#include "editor/mode_commands.h"

#include "editor/messages.h"
#include "frame/decimal.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/header.h"
#include "platform/console.h"

namespace {

// With fewer than two lines a page has no line for cells once page lines are on, and
// the header holds only the lines part, so such a layout is refused whatever the switch.
constexpr int MinLayoutLines = 2;

std::int16_t setPageLineRule(std::int16_t n, std::int16_t reserved, const char* message) {
  consolePrint(message);
  state.editor.pageLine = reserved;
  return n;
}

std::int16_t setMode(std::int16_t n, std::int16_t input, const char* message) {
  consolePrint(message);
  state.editor.inputMode = input;
  return n;
}

bool isLayoutCode(int code) {
  return code >= MinLayoutCode && code <= MaxLayoutCode && layoutLines(code) >= MinLayoutLines;
}

// The layout given after the command, or else from one console line after the prompt;
// -1 when Ctrl-C cancelled the prompt.
int requestedLayout(std::optional<std::int16_t> given) {
  if (given.has_value() && *given >= MinLayoutCode && *given <= MaxLayoutCode) return *given;
  consoleFormat(MsgModeLayoutPrompt, state.place.cellsPerLine, state.place.linesPerPage);
  flushAllStreams();
  char answer[WorkLineSize];
  bool cancelled = false;
  consoleReadAnswer(answer, WorkLineSize, &cancelled);  // the end of input reads as an empty answer
  if (cancelled) return -1;
  consoleSkipLineRest();  // an answer is one line, however long
  return readDecimal<std::int16_t>(answer).value_or(0);  // beyond 16 bits: no layout
}

// Writes the layout digits of the header; false (layout as before) when the file refused them.
bool writeLayout(int code) {
  const std::int16_t oldCells = state.place.cellsPerLine, oldLines = state.place.linesPerPage;
  applyLayoutCode(code);
  TextStream& file = state.brailleFile;
  file.seek(LayoutOffset);
  file.writeFormat("%02d%02d", state.place.cellsPerLine, state.place.linesPerPage);
  flushAllStreams();
  if (!file.hasError()) return true;
  state.place.cellsPerLine = oldCells;
  state.place.linesPerPage = oldLines;
  return false;
}

std::int16_t changeLayout(std::optional<std::int16_t> given) {
  const int code = requestedLayout(given);
  if (code < 0) {
    consolePrint(MsgPromptCancelled);
    return 25;
  }
  if (!isLayoutCode(code) || !writeLayout(code)) {
    consolePrint(MsgModeLayoutKept);
    return 25;
  }
  state.brailleFile.seek(BodyOffset);
  state.place.page = state.place.line = state.place.cell = 0;
  state.editor.inputMode = 0;
  consoleFormat(MsgModeLayoutWritten, state.place.page + 1, state.place.line + 1, state.place.cell + 1);
  return 25;
}

}  // namespace

std::int16_t modeCommand(std::int16_t n, std::optional<std::int16_t> argument) {
  switch (n) {
    case 21: return setPageLineRule(n, 0, MsgModePageLineWritten);
    case 22: return setPageLineRule(n, 1, MsgModePageLineKept);
    case 23: return setMode(n, 0, MsgModeBrowse);
    case 24: return setMode(n, 1, MsgModeInput);
    case 25: return changeLayout(argument);
    default: return -1;
  }
}
