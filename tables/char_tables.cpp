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

template <typename IsLookedUp>
std::size_t passedOverRun(const char* text, IsLookedUp isLookedUp) {
  std::size_t length = 0;
  while (text[length] != '\0' && !isLookedUp(static_cast<unsigned char>(text[length]))) ++length;
  return length;
}

// Every looked-up place: its key gives way to the value, which is not looked up again;
// a character no key matches is dropped and the one behind it is looked at next.
template <typename IsLookedUp, typename MissLength>
void runTablePass(const KeyTable& (*currentTable)(), IsLookedUp isLookedUp, MissLength missLength) {
  if (state.workLine[passedOverRun(state.workLine, isLookedUp)] == '\0') return;  // nothing to look up
  const KeyTable& table = currentTable();
  LineRewriter line(state.workLine);
  while (!line.atEnd()) {
    const std::size_t passedOver = passedOverRun(line.rest(), isLookedUp);
    if (passedOver > 0) {
      line.keep(passedOver);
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

bool hasDoubledByte(const char* text) {
  for (; text[0] != '\0'; ++text) {
    if (text[0] == text[1]) return true;
  }
  return false;
}

}  // namespace

void translateFullWidth() {
  runTablePass(currentZen2Num, isFullWidthStart, fullWidthCharacterLength);
  splitDoubledCharacters();
  collapseDotRuns();
}

void translateHalfWidth() {
  runTablePass(
      currentHan2Num, [](unsigned char c) { return !isNotationByte(c); },
      [](const LineRewriter&) { return std::size_t{1}; });
  splitDoubledCharacters();
  collapseDotRuns();
}

void splitDoubledCharacters() {
  if (!hasDoubledByte(state.workLine)) return;  // the usual case: nothing to insert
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
  while (text[kept] != '\0' && !(text[kept] == '.' && text[kept + 1] == '.')) ++kept;
  if (text[kept] == '\0') return;  // no run of dots: nothing moves
  ++kept;  // keeps the first dot of the run
  for (std::size_t at = kept; text[at] != '\0'; ++at) {
    if (text[at] == '.' && text[kept - 1] == '.') continue;
    text[kept++] = text[at];
  }
  text[kept] = '\0';
}
