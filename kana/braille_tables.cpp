// kana/braille_tables.cpp - the shipped tables, for counting cells and for "/N".
#include "kana/braille_tables.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "kana/encoding.h"
#include "kana/kana_text.h"
#include "pagefile/base_format.h"
#include "platform/program_dir.h"
#include "services/settings.h"
#include "services/table_files.h"
#include "tables/cell_table.h"
#include "tables/notation_reader.h"
#include "tables/translate_line.h"
#include "tables/table_reader.h"

namespace {

constexpr std::size_t CountableBytes = 1000;  // longer units are estimated: a translated line holds 1023

// Dot bits of the cells the tables make of Shift-JIS text (cells no table holds left out).
std::vector<int> cellsOf(const std::string& sjis) {
  TranslatedLine translated;
  translateLine(sjis.c_str(), translated);
  std::vector<int> cells;
  NotationReader reader(translated.text, translated.text + WorkLineSize, false);
  for (NotationToken token = reader.peek(); token.kind != NotationTokenKind::End; token = reader.peek()) {
    reader.take(token);
    if (token.kind == NotationTokenKind::Group && lookupCell(state.cellTable, token.bits).code != 0) {
      cells.push_back(token.bits);
    }
  }
  return cells;
}

std::string lastCharacter(const std::string& unit) {
  std::size_t at = unit.size();
  while (at > 0 && (static_cast<unsigned char>(unit[at - 1]) & 0xC0) == 0x80) --at;
  return at > 0 ? unit.substr(at - 1) : unit;
}

}  // namespace

bool openBrailleTables(std::string& error) {
  findProgramDir(state.programDir, sizeof state.programDir);
  // The settings as tactiko reads them, the user's own winning key by key; a value out of
  // range is left as tactiko leaves it, without its console message.
  copyBounded(state.configPath, state.programDir);
  appendBounded(state.configPath, "CONFIG.DAT");
  if (!loadSettings(state.configPath, userConfigPath().c_str(), nullptr)) {
    error = std::string("cannot open the braille table ") + state.configPath;
    return false;
  }
  const char* failed = nullptr;
  if (!openTableFiles(failed)) {
    error = std::string("cannot open the braille table ") + failed;
    return false;
  }
  return true;
}

CellCount countCells(const std::string& unit) {
  // Units repeat (the same words with the same particles): each is counted once. The
  // tables do not change during a run; the memory stays bounded.
  static constexpr std::size_t Remembered = 1 << 16;
  static std::unordered_map<std::string, CellCount> counted;
  static unsigned long generation = 0;
  if (generation != cellTableGeneration() || counted.size() >= Remembered) {
    counted.clear();
    generation = cellTableGeneration();
  }
  if (const auto found = counted.find(unit); found != counted.end()) return found->second;
  return counted[unit] = countCellsOnce(unit);
}

CellCount countCellsOnce(const std::string& unit) {
  const std::string sjis = toShiftJis(unit);
  if (sjis.size() > CountableBytes) return {static_cast<int>(countCharacters(unit)) * 2, 0};
  const std::vector<int> cells = cellsOf(sjis);
  CellCount count{static_cast<int>(cells.size()), 0};
  for (auto it = cells.rbegin(); it != cells.rend() && *it == 0; ++it) ++count.trailingBlanks;
  return count;
}

std::string lineEndForm(const std::string& unit) {
  const std::string last = lastCharacter(unit);
  std::vector<int> cells = cellsOf(toShiftJis(last));
  while (!cells.empty() && cells.back() == 0) cells.pop_back();
  std::string dots;
  for (int bits : cells) {
    for (int dot = 0; dot < 6; ++dot) {
      if (bits & (1 << dot)) dots += static_cast<char>('1' + dot);
    }
    dots += '.';
  }
  return unit.substr(0, unit.size() - last.size()) + dots;
}

std::string cellCodes(const std::string& unit) {
  std::vector<int> cells = cellsOf(toShiftJis(unit));
  while (!cells.empty() && cells.back() == 0) cells.pop_back();
  std::string codes;
  for (int bits : cells) codes += static_cast<char>(lookupCell(state.cellTable, bits).code);
  return codes;
}

std::string textCells(const std::string& text) {
  const std::string sjis = toShiftJis(text);
  if (sjis.size() > CountableBytes) return "";  // no braille line is this long: matches none
  std::string codes;
  for (int bits : cellsOf(sjis)) codes += static_cast<char>(lookupCell(state.cellTable, bits).code);
  return codes;
}

bool tablesWrite(std::string_view character) {
  // By code point: 0 not yet asked, 1 written, 2 dropped; outside the BMP always asked.
  static std::vector<std::uint8_t> asked(0x10000, 0);
  static unsigned long generation = 0;
  if (generation != cellTableGeneration()) {
    std::fill(asked.begin(), asked.end(), 0);
    generation = cellTableGeneration();
  }
  std::size_t n = 0;
  const char32_t code = decodeUtf8(character, 0, n);
  if (code < 0x10000 && asked[code] != 0) return asked[code] == 1;
  TranslatedLine translated;
  translateLine(toShiftJis(character).c_str(), translated);
  const bool written = translated.drops.count == 0;
  if (code < 0x10000) asked[code] = written ? 1 : 2;
  return written;
}
