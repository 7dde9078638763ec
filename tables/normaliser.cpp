// tables/normaliser.cpp - any typed or stored line to pure Notation.
#include "tables/normaliser.h"

#include "frame/run_state.h"
#include "tables/before_tables.h"
#include "tables/closing_passes.h"
#include "tables/drop_record.h"
#include "tables/line_rewriter.h"
#include "tables/table_pass.h"
#include "tables/translation_pieces.h"

namespace {

// The three steps through buffers of their own, workLine written once at the end; once
// the full-width pass has gone over the line, it is put together stretch by stretch where
// that can be done. True when groups was asked for and holds the line's dot groups.
bool translate(DotGroups* groups) {
  prepareForTables();
  TextBuffer line;
  line.assign(state.workLine);
  TextBuffer first;
  PieceAssembler pieces;
  bool cut = runTablePass<FullWidthPass>(line, first, pieces);
  if (!cut && pieces.finish(line, groups)) {
    line.copyTo(state.workLine);
    return groups != nullptr && groups->count <= DotGroups::Capacity;
  }
  TextBuffer second;
  TextBuffer& fullWidth = tidyText(first, second, cut);
  normaliseText(fullWidth, line, cut);
  translateText<HalfWidthPass>(line, first, second, cut).copyTo(state.workLine);
  if (cut) recordCutLine();
  return false;
}

}  // namespace

void normaliseNotation() {
  TextBuffer line;
  line.assign(state.workLine);
  TextBuffer text;
  bool cut = false;
  normaliseText(line, text, cut);
  text.copyTo(state.workLine);
}

void translateLine() { translate(nullptr); }

bool translateLineToGroups(DotGroups& groups) { return translate(&groups); }
