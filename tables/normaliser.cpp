// tables/normaliser.cpp - any typed or stored line to pure Notation.
#include "tables/normaliser.h"

#include "frame/run_state.h"
#include "tables/dot_tidier.h"
#include "tables/line_rewriter.h"
#include "tables/notation_separator.h"
#include "tables/table_pass.h"

void normaliseNotation() {
  TextBuffer text;
  DotTidier<TextBuffer> tidy(text);
  NotationSeparator<DotTidier<TextBuffer>> separate(tidy);
  separate.put(state.workLine, std::strlen(state.workLine));
  separate.end();
  text.copyTo(state.workLine);
}

// The full-width pass hands each byte it makes straight on to the normaliser, and the
// half-width pass reads the normalised line: two walks of the line instead of seven.
void translateLine() {
  TextBuffer normalised;
  DotTidier<TextBuffer> normalisedTidy(normalised);
  NotationSeparator<DotTidier<TextBuffer>> separate(normalisedTidy);
  DotTidier<NotationSeparator<DotTidier<TextBuffer>>> fullWidthTidy(separate);
  runTablePass<FullWidthPass>(state.workLine, fullWidthTidy);

  TextBuffer translated;
  DotTidier<TextBuffer> halfWidthTidy(translated);
  runTablePass<HalfWidthPass>(normalised.text(), halfWidthTidy);
  translated.copyTo(state.workLine);
}
