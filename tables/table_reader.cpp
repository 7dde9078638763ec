// tables/table_reader.cpp - reading table lines, and parsing each table once into memory.
#include "tables/table_reader.h"

#include <cstring>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "platform/shift_jis.h"
#include "tables/first_matching_key.h"

namespace {

constexpr int PatternLength = 6;  // dots 1 to 6, one "0" or "1" each
constexpr int CodeOffset = 6;
constexpr int TextOffset = 7;

unsigned long serialOf(const TextStream& file) { return file.isOpen() ? file.openSerial() : 0; }

// Dot bits of a six-character 0/1 pattern, or -1 when the line cannot match any pattern.
int patternBits(const char* line) {
  int bits = 0;
  for (int dot = 0; dot < PatternLength; ++dot) {
    if (line[dot] == '1') bits |= 1 << dot;
    else if (line[dot] != '0') return -1;  // also a line shorter than six bytes
  }
  return bits;
}

void addCellLine(CellTable& table, const char* line) {
  if (line[0] == ';') return;  // a comment for both kinds of lookup
  const std::size_t length = std::strlen(line);
  const int number = static_cast<int>(table.entries.size());
  CellTable::Entry entry;
  entry.pattern.assign(line, length < PatternLength ? length : PatternLength);
  entry.code = length > CodeOffset ? static_cast<std::uint8_t>(line[CodeOffset]) : 0;
  if (length > TextOffset) entry.text = line + TextOffset;
  const int bits = patternBits(line);
  if (bits >= 0 && table.byPattern[bits] < 0) table.byPattern[bits] = number;
  if (entry.code != 0 && table.byCode[entry.code] < 0) table.byCode[entry.code] = number;
  table.entries.push_back(std::move(entry));
}

// Where the separator of a key line is searched, each table in its own way.
using FindSeparator = const char* (*)(const char* line);

const char* han2numSeparator(const char* line) {
  return std::strchr(line + 1, '=');  // so the first character of a key may be "=" itself
}

const char* zen2numSeparator(const char* line) {
  std::size_t at = 0;  // whole characters, so "=" as a second byte is never taken
  while (line[at] != '\0' && line[at] != '=') {
    at += isLeadByte(static_cast<unsigned char>(line[at])) && line[at + 1] != '\0' ? 2 : 1;
  }
  return line[at] == '=' ? line + at : nullptr;
}

const char* zen2zenSeparator(const char* line) { return std::strchr(line, '='); }

// Adds one line piece; empty lines and lines without a separator are passed over.
void addKeyLine(KeyTable& table, const char* line, FindSeparator findSeparator, bool emptyKeyMeansAll) {
  if (line[0] == '\0') return;
  const char* separator = findSeparator(line);
  if (separator == nullptr) return;
  const bool emptyKey = separator == line;
  const bool emptyValue = separator[1] == '\0';
  // An empty key would match everywhere: with a value it would never end or grow the
  // line without bound, so only the empty rule that leaves the text as it is stays.
  if (emptyKey && !(emptyKeyMeansAll && emptyValue)) return;
  if (emptyKey && table.firstEmptyKey == KeyTable::None) {
    table.firstEmptyKey = static_cast<std::uint32_t>(table.entries.size());
  }
  table.entries.push_back({std::string(line, separator), std::string(separator + 1)});
}

void loadKeyTable(KeyTable& table, TextStream& file, FindSeparator findSeparator, bool emptyKeyMeansAll) {
  table = KeyTable{};
  file.seek(0);
  char line[TableLineSize];
  while (readTableLine(file, line)) addKeyLine(table, line, findSeparator, emptyKeyMeansAll);
  indexKeyTable(table);
  table.loaded = true;
  table.sourceSerial = serialOf(file);
}

// Counts every parse of the cell table for the whole process, never reset: a number once
// given out names one parse, even across fresh run states.
unsigned long cellTableParses = 0;

bool isCurrent(bool loaded, unsigned long parsed, const TextStream& file) {
  return loaded && parsed == serialOf(file);
}

}  // namespace

bool readTableLine(TextStream& file, char (&line)[TableLineSize]) {
  if (file.readLine(line, TableLineSize) == 0) return false;
  cutAtLineEnd(line);
  return true;
}

void loadCellTable() {
  ++cellTableParses;
  CellTable& table = state.cellTable;
  table = CellTable{};
  table.byPattern.fill(-1);
  table.byCode.fill(-1);
  state.cellTableFile.seek(0);
  char line[TableLineSize];
  while (readTableLine(state.cellTableFile, line)) addCellLine(table, line);
  for (int bits = 0; bits < 64; ++bits) {
    const int found = table.byPattern[bits];
    table.codeByPattern[bits] = found < 0 ? 0 : table.entries[found].code;
  }
  table.loaded = true;
  table.sourceSerial = serialOf(state.cellTableFile);
}

unsigned long cellTableGeneration() { return cellTableParses; }

void loadHan2Num() { loadKeyTable(state.han2num, state.han2numFile, han2numSeparator, false); }
void loadZen2Num() { loadKeyTable(state.zen2num, state.zen2numFile, zen2numSeparator, false); }
void loadZen2Zen() { loadKeyTable(state.zen2zen, state.zen2zenFile, zen2zenSeparator, true); }

void loadTables() {
  loadCellTable();
  loadHan2Num();
  loadZen2Num();
  loadZen2Zen();
}

const CellTable& currentCellTable() {
  if (!isCurrent(state.cellTable.loaded, state.cellTable.sourceSerial, state.cellTableFile)) loadCellTable();
  return state.cellTable;
}

const KeyTable& currentHan2Num() {
  if (!isCurrent(state.han2num.loaded, state.han2num.sourceSerial, state.han2numFile)) loadHan2Num();
  return state.han2num;
}

const KeyTable& currentZen2Num() {
  if (!isCurrent(state.zen2num.loaded, state.zen2num.sourceSerial, state.zen2numFile)) loadZen2Num();
  return state.zen2num;
}

const KeyTable& currentZen2Zen() {
  if (!isCurrent(state.zen2zen.loaded, state.zen2zen.sourceSerial, state.zen2zenFile)) loadZen2Zen();
  return state.zen2zen;
}
