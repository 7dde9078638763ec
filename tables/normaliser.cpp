// tables/normaliser.cpp - any typed or stored line to pure Notation.
#include "tables/normaliser.h"

#include "frame/run_state.h"
#include "tables/closing_passes.h"
#include "tables/line_rewriter.h"
#include "tables/table_pass.h"

void normaliseNotation() {
  TextBuffer line;
  line.assign(state.workLine);
  TextBuffer text;
  normaliseText(line, text);
  text.copyTo(state.workLine);
}

// The three steps through buffers of their own, workLine written once at the end.
void translateLine() {
  TextBuffer line;
  line.assign(state.workLine);
  TextBuffer first;
  TextBuffer second;
  TextBuffer& fullWidth = translateText<FullWidthPass>(line, first, second);
  normaliseText(fullWidth, line);
  translateText<HalfWidthPass>(line, first, second).copyTo(state.workLine);
}
