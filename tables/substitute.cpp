// tables/substitute.cpp - rendered text into its final written form through ZEN2ZEN.DAT.
#include "tables/substitute.h"

#include <cstring>

#include "frame/run_state.h"
#include "platform/shift_jis.h"
#include "tables/key_lookup.h"
#include "tables/line_rewriter.h"
#include "tables/table_reader.h"

namespace {

constexpr std::size_t ScanStep = 2;  // one double-byte character, whatever the byte is

// At each scan place the first matching rule replaces its pattern and the scan goes on
// behind the replacement; with no rule, or a rule that keeps the text, it moves on two bytes.
void applyRules(const KeyTable& table) {
  const KeyFinder rules(table);
  TextBuffer text;
  LineRewriter line(state.renderLine, text);
  while (!line.atEnd()) {
    const KeyMatch* rule = rules.find(line.rest());
    if (rule != nullptr && rule->valueLength > 0) {
      line.skip(rule->keyLength);
      line.emitWithSlack(rule->value, rule->valueLength);  // cut at 1023 bytes when it grows
      continue;
    }
    line.keep(line.remaining() < ScanStep ? line.remaining() : ScanStep);
  }
  line.finish();
  text.copyTo(state.renderLine);
}

// Drops every half-width blank found character by character, so a second byte 0x20 of a
// double-byte character stays.
void deleteBlanks() {
  char* text = state.renderLine;
  if (std::strchr(text, ' ') == nullptr) return;  // the usual case: no blank at all
  std::size_t kept = 0;
  for (std::size_t at = 0; text[at] != '\0';) {
    if (isLeadByte(static_cast<unsigned char>(text[at])) && text[at + 1] != '\0') {
      text[kept++] = text[at++];
      text[kept++] = text[at++];
    } else if (text[at] == ' ') {
      ++at;
    } else {
      text[kept++] = text[at++];
    }
  }
  text[kept] = '\0';
}

}  // namespace

void substituteLine() {
  if (state.renderLine[0] == '\0') return;
  applyRules(currentZen2Zen());
  deleteBlanks();
}
