// tables/normaliser.cpp - any typed or stored line to pure Notation.
#include "tables/normaliser.h"

#include "frame/run_state.h"
#include "tables/closing_passes.h"
#include "tables/line_rewriter.h"

void normaliseNotation(char (&buffer)[WorkLineSize]) {
  TextBuffer line;
  line.assign(buffer);
  TextBuffer text;
  bool cut = false;
  normaliseText(line, text, cut);
  text.copyTo(buffer);
}
