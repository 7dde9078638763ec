// tables/translate_line.cpp - the rules before the tables, the full-width table, the
// normaliser and the half-width table.
#include "tables/translate_line.h"

#include "frame/run_state.h"
#include "tables/before_tables.h"
#include "tables/closing_passes.h"
#include "tables/drop_record.h"
#include "tables/line_rewriter.h"
#include "tables/table_pass.h"

// The three table steps through buffers of their own, workLine written once at the end.
void translateLine() {
  prepareForTables();
  TextBuffer line;
  line.assign(state.workLine);
  TextBuffer first;
  TextBuffer second;
  bool cut = false;
  TextBuffer& fullWidth = translateText<FullWidthPass>(line, first, second, cut);
  normaliseText(fullWidth, line, cut);
  translateText<HalfWidthPass>(line, first, second, cut).copyTo(state.workLine);
  if (cut) recordCutLine();
}
