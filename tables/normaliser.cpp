// tables/normaliser.cpp - any typed or stored line to pure Notation.
#include "tables/normaliser.h"

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "tables/char_tables.h"
#include "tables/line_rewriter.h"

namespace {

// The doubled-byte split, fed the bytes that the earlier steps give one at a time: a
// "." goes between two equal neighbours.
class DoubledSplitter {
 public:
  explicit DoubledSplitter(LineRewriter& line) : line_(line) {}
  void put(char c) {
    if (havePrevious_ && c == previous_) line_.emit('.');
    line_.emit(c);
    previous_ = c;
    havePrevious_ = true;
  }

 private:
  LineRewriter& line_;
  char previous_ = '\0';
  bool havePrevious_ = false;
};

// Blanks and tabs become dots, "/" and "*" get a dot before them and "0" one on each
// side, then doubled bytes are split. Each of these only inserts bytes where the bytes
// before it decide, so one pass gives what the separate passes give, cut at 1023 bytes
// included: a cut only ever drops the end of the finished text.
void separateTokens() {
  LineRewriter line(state.workLine);
  DoubledSplitter split(line);
  while (!line.atEnd()) {
    const char c = line.take();
    switch (c) {
      case '\t':
      case ' ':
        split.put('.');
        break;
      case '/':
      case '*':
        split.put('.');
        split.put(c);
        break;
      case '0':
        split.put('.');
        split.put('0');
        split.put('.');
        break;
      default:
        split.put(c);
    }
  }
  line.finish();
}

}  // namespace

void normaliseNotation() {
  if (state.workLine[0] == '\0') return;
  appendBounded(state.workLine, ".");  // a line of 1023 bytes has no room: cut there
  separateTokens();
  collapseDotRuns();
}

void translateLine() {
  translateFullWidth();
  normaliseNotation();
  translateHalfWidth();
}
