// tables/substitute.cpp - rendered text into its final written form through ZEN2ZEN.DAT.
#include "tables/substitute.h"

#include <cstring>

#include "frame/run_state.h"
#include "platform/shift_jis.h"
#include "tables/first_matching_key.h"
#include "tables/line_rewriter.h"
#include "tables/table_reader.h"

namespace {

// At each scan place the first matching rule replaces its pattern and the scan goes on
// behind the replacement; with no rule, or a rule that keeps the text, it moves on two bytes.
// The places that stay as they are are gathered and kept in one move, up to the next
// place where a rule changes the text.
void applyRules(const KeyTable& table, char* in, TextBuffer& out) {
  LineRewriter line(in, out);
  while (!line.atEnd()) {
    const char* rest = line.rest();
    const std::size_t remaining = line.remaining();
    const ValueAt change = findFirstValue(table, rest, remaining);
    line.keep(change.offset < remaining ? change.offset : remaining);
    const KeyMatch* rule = change.match;
    if (rule == nullptr) continue;  // at the end
    line.skip(rule->keyLength);
    line.emitWithSlack(rule->value, rule->valueLength);  // cut at 1023 bytes when it grows
  }
  line.finish();
}

// Drops every half-width blank found character by character, so a second byte 0x20 of a
// double-byte character stays.
void deleteBlanks(TextBuffer& text) {
  char* bytes = text.text();
  if (std::memchr(bytes, ' ', text.size()) == nullptr) return;  // the usual case: no blank at all
  std::size_t kept = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (isLeadByte(static_cast<unsigned char>(bytes[at])) && at + 1 < text.size()) {
      bytes[kept++] = bytes[at++];
      bytes[kept++] = bytes[at++];
    } else if (bytes[at] == ' ') {
      ++at;
    } else {
      bytes[kept++] = bytes[at++];
    }
  }
  text.clear();
  text.grow(kept);
  text.end();
}

}  // namespace

void substituteLine() {
  if (state.render.text[0] == '\0') return;
  TextBuffer text;
  applyRules(currentZen2Zen(), state.render.text, text);
  deleteBlanks(text);
  text.copyTo(state.render.text);
}

void substituteText(TextBuffer& text, TextBuffer& out) {
  out.clear();
  if (text.size() == 0) {
    out.end();
    return;
  }
  applyRules(currentZen2Zen(), text.text(), out);
  deleteBlanks(out);
}
