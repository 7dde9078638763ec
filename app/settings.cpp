// app/settings.cpp - the keys of CONFIG.DAT, compared without regard to case.
#include "app/settings.h"

#include <strings.h>

#include "app/messages.h"
#include "frame/bounded.h"
#include "frame/decimal.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "platform/console.h"

namespace {

struct Key {
  const char* name;
  std::int16_t RunState::*field;
  bool isLayout;  // must fit two header digits
};

constexpr Key Keys[] = {
    {"-k=", &RunState::cellsPerLine, true},
    {"-g=", &RunState::linesPerPage, true},
    {"-p=", &RunState::editorPageLine, false},
    {"-q=", &RunState::convertPageLine, false},
    {"-u=", &RunState::dotView, false},
};

void applyKeys(const char* line) {
  for (const Key& key : Keys) {
    if (strncasecmp(line, key.name, 3) != 0) continue;
    const std::int16_t value = readDecimal(line + 3);
    if (key.isLayout && (value < 1 || value > MaxLayoutPart)) {
      consoleFormat(MsgConfigOutOfRange, key.name, value);
      continue;
    }
    state.*key.field = value;
  }
}

}  // namespace

void readConfig(TextStream& config) {
  while (config.readLine(state.tableLine, TableLineSize) > 0) {
    if (state.tableLine[0] == ';') continue;
    cutAtLineEnd(state.tableLine);
    applyKeys(state.tableLine);
  }
}
