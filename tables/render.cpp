// tables/render.cpp - a code character back to its display text, with the number and
// letter modes.
#include "tables/render.h"

#include <cstring>

#include "frame/run_state.h"
#include "tables/line_rewriter.h"
#include "tables/table_reader.h"

namespace {

constexpr unsigned char FullWidthLead = 0x82;  // Shift-JIS "０" to "９" and "Ａ" to "Ｚ"
constexpr unsigned char FullWidthZero = 0x4F;
constexpr unsigned char FullWidthCapitalA = 0x60;

bool isDigitCode(std::uint8_t code) { return code >= 'A' && code <= 'J'; }
bool isLetterCode(std::uint8_t code) { return code >= 'A' && code <= 'Z'; }

void writeFullWidth(char* text, unsigned char second) {
  text[0] = static_cast<char>(FullWidthLead);
  text[1] = static_cast<char>(second);
  text[2] = '\0';
}

// The two modes, held here while a line is rendered and put back at its end.
struct Modes {
  std::int16_t number;
  std::int16_t letter;
};

// Only a cell the table carries switches a mode on.
void switchModesOn(std::uint8_t code, Modes& modes) {
  if (code == '#') modes.number = 1;
  if (code == ';' || code == '8') modes.letter = 1;
}

// The cell's text under the modes; a code that holds no mode ends the one that is on.
void applyModes(std::uint8_t code, Modes& modes, const char*& text, std::size_t& length, char* wide) {
  if (modes.number == 1) {
    if (isDigitCode(code)) {
      fullWidthDigit(code, wide);
      text = wide;
      length = 2;
    } else if (code != '#' && code != '1') {
      modes.number = 0;
    }
  }
  if (modes.letter == 1) {
    if (isLetterCode(code)) {
      fullWidthLetter(code, wide);
      text = wide;
      length = 2;
    } else if (code != ';' && code != ',' && code != '8') {
      modes.letter = 0;
    }
  }
}

}  // namespace

void renderCell(std::uint8_t code) { renderCells(reinterpret_cast<const char*>(&code), 1); }

// The text is made in a buffer of its own: its bytes cannot then be taken for writes to
// the modes, which would have to be read again after every cell.
void renderCells(const char* codes, std::size_t count) {
  const CellTable* table = nullptr;  // taken at the first code that is not a newline
  Modes modes{state.numberMode, state.letterMode};
  TextBuffer text;
  text.assign(state.renderLine);
  for (std::size_t i = 0; i < count; ++i) {
    const auto code = static_cast<std::uint8_t>(codes[i]);
    if (code == '\n') continue;
    if (table == nullptr) table = &currentCellTable();
    const int found = table->byCode[code];
    const char* cellText = "";  // a code no line carries adds nothing
    std::size_t length = 0;
    if (found >= 0) {
      cellText = table->entries[found].text.data();
      length = table->entries[found].text.size();
      switchModesOn(code, modes);
    }
    char wide[3];
    applyModes(code, modes, cellText, length, wide);
    text.put(cellText, length);  // the rendered text is cut at 1023 bytes
  }
  text.end();
  text.copyTo(state.renderLine);
  state.numberMode = modes.number;
  state.letterMode = modes.letter;
}

void fullWidthDigit(std::uint8_t code, char* text) {
  if (!isDigitCode(code)) return;
  // The codes A to I stand for the digits 1 to 9, J for 0.
  writeFullWidth(text, code == 'J' ? FullWidthZero : static_cast<unsigned char>(FullWidthZero + 1 + code - 'A'));
}

void fullWidthLetter(std::uint8_t code, char* text) {
  if (!isLetterCode(code)) return;
  writeFullWidth(text, static_cast<unsigned char>(FullWidthCapitalA + code - 'A'));
}
