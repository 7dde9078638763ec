// tables/char_tables.cpp - the character-to-dots table passes and their closing passes.
#include "tables/char_tables.h"

#include <cstring>

#include "frame/run_state.h"
#include "tables/closing_passes.h"
#include "tables/line_rewriter.h"
#include "tables/table_pass.h"

namespace {

template <typename Pass>
void translateInPlace(char (&buffer)[WorkLineSize]) {
  TextBuffer line;
  line.assign(buffer);
  TextBuffer text;
  TextBuffer spare;
  bool cut = false;
  LineDrops drops;
  translateText<Pass>(line, text, spare, cut, drops).copyTo(buffer);
}

}  // namespace

void translateFullWidth(char (&line)[WorkLineSize]) { translateInPlace<FullWidthPass>(line); }

void translateHalfWidth(char (&line)[WorkLineSize]) { translateInPlace<HalfWidthPass>(line); }

void splitDoubledCharacters(char (&buffer)[WorkLineSize]) {
  if (!hasEqualNeighbours(buffer, std::strlen(buffer))) return;  // the usual case
  TextBuffer text;
  LineRewriter line(buffer, text);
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
  text.copyTo(buffer);
}

void collapseDotRuns(char (&line)[WorkLineSize]) {
  char* text = line;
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
