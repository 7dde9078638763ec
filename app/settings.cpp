// app/settings.cpp - the keys of CONFIG.DAT, compared without regard to case.
#include "app/settings.h"

#include <strings.h>

#include <cstdint>

#include "app/messages.h"
#include "frame/bounded.h"
#include "frame/decimal.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "platform/console.h"

namespace {

constexpr int MaxChordWindow = 1000;  // milliseconds; a longer window joins separate cells

struct Key {
  const char* name;
  std::int16_t RunState::*field;
  int lowest;   // values outside lowest..highest are refused
  int highest;
};

constexpr Key Keys[] = {
    {"-k=", &RunState::cellsPerLine, 1, MaxLayoutPart},  // the header holds two digits
    {"-g=", &RunState::linesPerPage, 1, MaxLayoutPart},
    {"-p=", &RunState::editorPageLine, INT16_MIN, INT16_MAX},
    {"-q=", &RunState::convertPageLine, INT16_MIN, INT16_MAX},
    {"-u=", &RunState::dotView, INT16_MIN, INT16_MAX},
    {"-s=", &RunState::sixKeyEntry, INT16_MIN, INT16_MAX},
    {"-c=", &RunState::chordWindow, 1, MaxChordWindow},
    {"-w=", &RunState::wordWrap, INT16_MIN, INT16_MAX},
    {"-n=", &RunState::numberPageLines, INT16_MIN, INT16_MAX},
};

void applyKeys(const char* line) {
  for (const Key& key : Keys) {
    if (strncasecmp(line, key.name, 3) != 0) continue;
    const std::int16_t value = readDecimal(line + 3);
    if (value < key.lowest || value > key.highest) {
      consoleFormat(MsgConfigOutOfRange, key.name, value, key.lowest, key.highest);
      continue;
    }
    state.*key.field = value;
  }
}

}  // namespace

void readConfig(TextStream& config) {
  char line[TableLineSize];
  while (config.readLine(line, TableLineSize) > 0) {
    if (line[0] == ';') continue;
    cutAtLineEnd(line);
    applyKeys(line);
  }
}
