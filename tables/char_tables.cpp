// tables/char_tables.cpp - the character-to-dots table passes and their closing passes.
#include "tables/char_tables.h"

#include <cstring>

#include "frame/run_state.h"
#include "tables/closing_passes.h"
#include "tables/line_rewriter.h"
#include "tables/table_pass.h"

namespace {

template <typename Pass>
void translateWorkLine() {
  TextBuffer line;
  line.assign(state.workLine);
  TextBuffer text;
  TextBuffer spare;
  bool cut = false;
  translateText<Pass>(line, text, spare, cut).copyTo(state.workLine);
}

}  // namespace

void translateFullWidth() { translateWorkLine<FullWidthPass>(); }

void translateHalfWidth() { translateWorkLine<HalfWidthPass>(); }

void splitDoubledCharacters() {
  if (!hasEqualNeighbours(state.workLine, std::strlen(state.workLine))) return;  // the usual case
  TextBuffer text;
  LineRewriter line(state.workLine, text);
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
  text.copyTo(state.workLine);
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
