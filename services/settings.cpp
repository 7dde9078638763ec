// services/settings.cpp - the keys of CONFIG.DAT and their ranges.
#include "services/settings.h"

#include <strings.h>

#include <cstdint>
#include <string>

#include "frame/bounded.h"
#include "frame/decimal.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "platform/text_stream.h"

namespace {

constexpr int MaxChordWindow = 1000;  // milliseconds; a longer window joins separate cells

struct Key {
  const char* name;
  std::int16_t* field;  // in state: the keys go to the records that hold them
  int lowest;   // values outside lowest..highest are refused
  int highest;
};

void applyKeys(const char* line, OutOfRangeReport report) {
  const Key keys[] = {
      {"-k=", &state.place.cellsPerLine, 1, MaxLayoutPart},  // the header holds two digits
      {"-g=", &state.place.linesPerPage, 1, MaxLayoutPart},
      {"-p=", &state.editor.pageLine, INT16_MIN, INT16_MAX},
      {"-q=", &state.settings.convertPageLine, INT16_MIN, INT16_MAX},
      {"-u=", &state.settings.dotView, INT16_MIN, INT16_MAX},
      {"-s=", &state.settings.sixKeyEntry, INT16_MIN, INT16_MAX},
      {"-c=", &state.settings.chordWindow, 1, MaxChordWindow},
      {"-w=", &state.settings.wordWrap, INT16_MIN, INT16_MAX},
      {"-n=", &state.settings.numberPageLines, INT16_MIN, INT16_MAX},
  };
  for (const Key& key : keys) {
    if (strncasecmp(line, key.name, 3) != 0) continue;
    const DecimalText value = scanDecimal(line + 3);
    if (value.overflow || value.value < key.lowest || value.value > key.highest) {
      const std::string shown = value.overflow ? value.typed() : std::to_string(value.value);
      if (report != nullptr) report(key.name, shown.c_str(), key.lowest, key.highest);
      continue;
    }
    *key.field = static_cast<std::int16_t>(value.value);
  }
}

}  // namespace

void readSettings(TextStream& config, OutOfRangeReport report) {
  char line[TableLineSize];  // a settings line is read as a table line is: 511 bytes at most
  while (config.readLine(line, TableLineSize) > 0) {
    if (line[0] == ';') continue;
    cutAtLineEnd(line);
    applyKeys(line, report);
  }
}

bool loadSettings(const char* shippedPath, const char* userPath, OutOfRangeReport report) {
  TextStream config;
  if (!config.open(shippedPath, "r")) return false;
  readSettings(config, report);
  config.close();
  if (userPath[0] != '\0' && config.open(userPath, "r")) {
    readSettings(config, report);
    config.close();
  }
  return true;
}
