// tables/char_tables.cpp - the character-to-dots table passes and their closing passes.
#include "tables/char_tables.h"

#include "frame/run_state.h"
#include "platform/shift_jis.h"
#include "tables/key_lookup.h"
#include "tables/line_rewriter.h"
#include "tables/table_reader.h"

namespace {

// The Notation's own characters, which the half-width table leaves for the token loops.
bool isNotationByte(unsigned char c) {
  return (c >= '1' && c <= '6') || c == '.' || c == '/' || c == '*' || c == ';';
}

bool isFullWidthStart(unsigned char c) { return c >= 0x80; }

// A character with no entry: two bytes for a lead byte with a byte behind it.
std::size_t fullWidthCharacterLength(const LineRewriter& line) {
  const char* rest = line.rest();
  return isLeadByte(static_cast<unsigned char>(rest[0])) && rest[1] != '\0' ? 2 : 1;
}

// Every looked-up place: its key gives way to the value, which is not looked up again;
// a character no key matches is dropped and the one behind it is looked at next.
template <typename IsLookedUp, typename MissLength>
void runTablePass(const KeyTable& table, IsLookedUp isLookedUp, MissLength missLength) {
  LineRewriter line(state.workLine);
  while (!line.atEnd()) {
    if (!isLookedUp(static_cast<unsigned char>(line.rest()[0]))) {
      line.keep();
      continue;
    }
    const KeyTable::Entry* entry = findKey(table, line.rest());
    if (entry == nullptr) {
      line.skip(missLength(line));
      continue;
    }
    line.skip(entry->key.size());
    line.emit(entry->value.data(), entry->value.size());  // cut at 1023 bytes when it grows
  }
  line.finish();
}

}  // namespace

void translateFullWidth() {
  if (state.workLine[0] != '\0') {
    runTablePass(currentZen2Num(), isFullWidthStart, fullWidthCharacterLength);
  }
  splitDoubledCharacters();
  collapseDotRuns();
}

void translateHalfWidth() {
  if (state.workLine[0] != '\0') {
    runTablePass(
        currentHan2Num(), [](unsigned char c) { return !isNotationByte(c); },
        [](const LineRewriter&) { return std::size_t{1}; });
  }
  splitDoubledCharacters();
  collapseDotRuns();
}

void splitDoubledCharacters() {
  LineRewriter line(state.workLine);
  bool havePrevious = false;
  char previous = '\0';
  while (!line.atEnd()) {
    const char c = line.take();
    if (havePrevious && c == previous) line.emit('.');  // may cut the line at 1023 bytes
    line.emit(c);
    previous = c;
    havePrevious = true;
  }
  line.finish();
}

void collapseDotRuns() {
  char* text = state.workLine;
  std::size_t kept = 0;
  for (std::size_t at = 0; text[at] != '\0'; ++at) {
    if (text[at] == '.' && kept > 0 && text[kept - 1] == '.') continue;
    text[kept++] = text[at];
  }
  text[kept] = '\0';
}
