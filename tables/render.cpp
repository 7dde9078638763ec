// tables/render.cpp - a code character back to its display text, with the number and
// letter modes.
#include "tables/render.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>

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

}  // namespace

// The display text of every code, worked out from the table's entries at its first
// rendering: one look per cell, and texts with room behind them to copy each in one move.
struct CodeTexts {
  struct Code {
    std::uint32_t at = 0;      // where its text lies in bytes (at 0 the empty text)
    std::uint32_t length = 0;
    bool carried = false;      // a line of the table carries the code
    bool plain = false;        // carried, and switches no mode on
  };
  std::array<Code, 256> codes;
  std::string bytes;
  // The text of every plain code once more in an entry of a fixed size, so that a run of
  // them is copied one fixed move a cell; a newline adds nothing. NotFixed marks a code
  // that is not plain or whose text is longer.
  static constexpr std::uint32_t NotFixed = 0xFFFFFFFFU;
  struct alignas(32) Fixed {  // a power of two: its place is found by a shift
    char text[TextSlack] = {};
    std::uint32_t length = NotFixed;
  };
  std::array<Fixed, 256> fixed;
};

namespace {

const CodeTexts& currentCodeTexts() {
  currentCellTable();  // parsed again first when its stream changed
  CellTable& table = state.cellTable;
  if (table.codeTexts != nullptr) return *table.codeTexts;
  auto texts = std::make_shared<CodeTexts>();
  texts->bytes.assign(TextSlack, '\0');  // the empty text of a code no line carries
  for (int code = 0; code < 256; ++code) {
    const int found = table.byCode[code];
    if (found < 0) continue;
    const std::string& shown = table.entries[found].text;
    const bool switches = code == '#' || code == ';' || code == '8';
    texts->codes[code] = {static_cast<std::uint32_t>(texts->bytes.size()), static_cast<std::uint32_t>(shown.size()), true,
                          !switches};
    texts->bytes += shown;
    texts->bytes.append(TextSlack, '\0');
    if (!switches && shown.size() <= TextSlack) {
      shown.copy(texts->fixed[code].text, shown.size());
      texts->fixed[code].length = static_cast<std::uint32_t>(shown.size());
    }
  }
  texts->fixed['\n'] = CodeTexts::Fixed{{}, 0};
  table.codeTexts = std::move(texts);
  return *table.codeTexts;
}

// The two modes, held here while a line is rendered and put back at its end.
struct Modes {
  std::int16_t number;
  std::int16_t letter;
  std::int16_t capitals;
  std::int16_t quoted;
};

// Only a cell the table carries switches a mode on.
void switchModesOn(std::uint8_t code, Modes& modes) {
  if (code == '#') modes.number = 1;
  if (code == ';' || code == '8') {
    modes.letter = 1;
    modes.quoted = code == '8' ? 1 : 0;
  }
}

// A thousands point stands before three digits; before fewer the cell is ワ after a number.
bool thousandsPoint(const char* next, std::size_t left) {
  if (left < 3) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (!isDigitCode(static_cast<std::uint8_t>(next[i]))) return false;
  }
  return true;
}

// Inside a foreign quotation the apostrophe (dot 3), comma (2), full stop (256) and the
// marks ！ (235) ？ (26) are punctuation and dot 4 the at sign, shown as the Shift-JIS
// ’ ， ． ！ ？ ＠; else nullptr.
const char* quotedSign(std::uint8_t code) {
  if (code == '@') return "\x81\x97";
  if (code == '6') return "\x81\x49";
  if (code == '5') return "\x81\x48";
  if (code == '\'') return "\x81\x66";
  if (code == '1') return "\x81\x43";
  if (code == '4') return "\x81\x44";
  return nullptr;
}

// The cell's text under the modes; a code that holds no mode ends the one that is on.
// next and left are the codes behind it on the line.
void applyModes(std::uint8_t code, Modes& modes, const char*& text, std::size_t& length, char* wide,
                const char* next, std::size_t left) {
  if (modes.number == 1) {
    if (isDigitCode(code)) {
      fullWidthDigit(code, wide);
      text = wide;
      length = 2;
    } else if (code != '#' && code != '1' && !(code == '\'' && thousandsPoint(next, left))) {
      modes.number = 0;
    }
  }
  if (modes.letter == 1) {
    if (isLetterCode(code)) {
      fullWidthLetter(code, wide);
      text = wide;
      length = 2;
    } else if (const char* sign = quotedSign(code); sign != nullptr && modes.quoted == 1) {
      wide[0] = sign[0];  // in the caller's buffer, whose slack the copy behind reads
      wide[1] = sign[1];
      text = wide;  // English punctuation inside a foreign quotation keeps its letters on
      length = 2;
    } else if (code != ';' && code != ',' && code != '8' && !(code == ' ' && modes.quoted == 1)) {
      modes.letter = 0;  // a blank ends it too, except inside a foreign quotation
    }
  }
}

// After two capital signs every letter of the word is a capital. The letters after the
// first show the capital sign's text again, so that each can be read back as a capital.
bool followCapitals(std::uint8_t code, Modes& modes) {
  const bool again = modes.letter == 1 && isLetterCode(code) && modes.capitals == 3;
  if (modes.letter != 1) {
    modes.capitals = 0;
  } else if (code == ',') {
    modes.capitals = modes.capitals == 1 ? 2 : 1;
  } else {
    modes.capitals = isLetterCode(code) && modes.capitals >= 2 ? 3 : 0;
  }
  return again;
}

// Puts the plain cells from codes[at] on while each fits in the room left: with every
// mode off, which no plain cell switches on, each is its table's text. Gives the place of
// the first code left to the caller.
std::size_t putPlainCells(const CodeTexts& texts, const char* codes, std::size_t at, std::size_t count,
                          TextBuffer& text) {
  char* const start = text.textEnd();
  char* to = start;
  std::size_t room = MaxLineText - text.size();
  for (; at < count; ++at) {
    const CodeTexts::Fixed& fixed = texts.fixed[static_cast<std::uint8_t>(codes[at])];
    if (fixed.length > room) break;  // not plain, or the text is cut here
    std::memcpy(to, fixed.text, TextSlack);  // the buffer's slack takes the bytes behind it
    to += fixed.length;
    room -= fixed.length;
  }
  text.grow(static_cast<std::size_t>(to - start));
  return at;
}

}  // namespace

void renderCell(std::uint8_t code) { renderCells(reinterpret_cast<const char*>(&code), 1); }

void renderCells(const char* codes, std::size_t count) {
  TextBuffer text;
  text.assign(state.render.text);
  renderCellsInto(codes, count, text);
  text.copyTo(state.render.text);
}

// The text is made in a buffer of its own: its bytes cannot then be taken for writes to
// the modes, which would have to be read again after every cell.
void renderCellsInto(const char* codes, std::size_t count, TextBuffer& text) {
  const CodeTexts* texts = nullptr;  // taken at the first code that is not a newline
  Modes modes{state.render.numberMode, state.render.letterMode, state.render.capitalWord, state.render.quotedLetters};
  for (std::size_t i = 0; i < count; ++i) {
    const auto code = static_cast<std::uint8_t>(codes[i]);
    if (code == '\n') continue;
    if (texts == nullptr) texts = &currentCodeTexts();
    const CodeTexts::Code& known = texts->codes[code];
    if (known.plain && modes.number == 0 && modes.letter == 0) {  // most cells: the table's text as it is
      const std::size_t next = putPlainCells(*texts, codes, i, count, text);
      if (next > i) {
        i = next - 1;
        continue;
      }
      text.putWithSlack(texts->bytes.data() + known.at, known.length);  // a long text, or one cut here
      continue;
    }
    const char* cellText = texts->bytes.data() + known.at;  // a code no line carries adds nothing
    std::size_t length = known.length;
    if (known.carried) switchModesOn(code, modes);
    char wide[TextSlack] = {};  // room to copy it like the table's texts
    applyModes(code, modes, cellText, length, wide, codes + i + 1, count - i - 1);
    if (followCapitals(code, modes)) {
      const CodeTexts::Code& sign = texts->codes[static_cast<std::uint8_t>(',')];
      text.putWithSlack(texts->bytes.data() + sign.at, sign.length);
    }
    text.putWithSlack(cellText, length);  // the rendered text is cut at 1023 bytes
  }
  text.end();
  state.render.numberMode = modes.number;
  state.render.letterMode = modes.letter;
  state.render.capitalWord = modes.letter == 1 ? modes.capitals : 0;
  state.render.quotedLetters = modes.letter == 1 ? modes.quoted : 0;
}

void startRenderedLine() {
  state.render.numberMode = 0;
  state.render.letterMode = 0;
  state.render.capitalWord = 0;
  state.render.quotedLetters = 0;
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
