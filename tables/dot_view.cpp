// tables/dot_view.cpp - code characters to the braille patterns of their TENJI.DAT lines.
#include "tables/dot_view.h"

#include <cstdint>

#include "frame/run_state.h"
#include "platform/console.h"
#include "tables/table_reader.h"

namespace {

constexpr int DotCount = 6;
constexpr std::uint32_t BrailleBlank = 0x2800;  // the patterns follow it, dot bits added

// Dot bits of a table pattern; a byte other than "1" is a flat dot, so a damaged
// pattern still shows the dots it does raise.
int dotBits(const std::string& pattern) {
  int bits = 0;
  for (std::size_t dot = 0; dot < pattern.size() && dot < DotCount; ++dot) {
    if (pattern[dot] == '1') bits |= 1 << dot;
  }
  return bits;
}

// A code that no table line carries shows as the blank pattern, so the columns still
// stand under their cells.
int codeBits(const CellTable& table, unsigned char code) {
  const int entry = table.byCode[code];
  return entry < 0 ? 0 : dotBits(table.entries[static_cast<std::size_t>(entry)].pattern);
}

// U+2800 to U+283F: three UTF-8 bytes, the dot bits in the low six bits of the last.
void appendPattern(std::string& out, int bits) {
  const std::uint32_t point = BrailleBlank + static_cast<std::uint32_t>(bits);
  out += static_cast<char>(0xE0 | (point >> 12));
  out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (point & 0x3F));
}

}  // namespace

bool dotViewOn() { return state.settings.dotView != 0 && consoleEncoding() == ConsoleEncoding::Utf8; }

std::string dotPatterns(const char* codes, std::size_t count) {
  const CellTable& table = currentCellTable();
  std::string out;
  out.reserve(count * 3);
  for (std::size_t i = 0; i < count; ++i) appendPattern(out, codeBits(table, static_cast<unsigned char>(codes[i])));
  return out;
}

void printDotLine(const char* codes, std::size_t count) { consoleWriteUtf8(dotPatterns(codes, count) + "\n"); }
