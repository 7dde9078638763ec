// tables/render.cpp - a code character back to its display text, with the number and
// letter modes.
#include "tables/render.h"

#include "frame/bounded.h"
#include "frame/run_state.h"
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

// Only a cell the table carries switches a mode on.
void switchModesOn(std::uint8_t code) {
  if (code == '#') state.numberMode = 1;
  if (code == ';' || code == '8') state.letterMode = 1;
}

// The cell's text under the modes; a code that holds no mode ends the one that is on.
void applyModes(std::uint8_t code, const char*& text, char* wide) {
  if (state.numberMode == 1) {
    if (isDigitCode(code)) {
      fullWidthDigit(code, wide);
      text = wide;
    } else if (code != '#' && code != '1') {
      state.numberMode = 0;
    }
  }
  if (state.letterMode == 1) {
    if (isLetterCode(code)) {
      fullWidthLetter(code, wide);
      text = wide;
    } else if (code != ';' && code != ',' && code != '8') {
      state.letterMode = 0;
    }
  }
}

}  // namespace

void renderCell(std::uint8_t code) {
  if (code == '\n') return;
  const CellTable& table = currentCellTable();
  const int found = table.byCode[code];
  const char* text = "";  // a code no line carries adds nothing
  if (found >= 0) {
    text = table.entries[found].text.c_str();
    switchModesOn(code);
  }
  char wide[3];
  applyModes(code, text, wide);
  appendBounded(state.renderLine, text);  // the rendered text is cut at 1023 bytes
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
