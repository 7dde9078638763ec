// tables/translate_line.cpp - the rules before the tables, the full-width table, the
// normaliser and the half-width table.
#include "tables/translate_line.h"

#include <algorithm>
#include <cstring>

#include "frame/bounded.h"
#include "tables/before_tables.h"
#include "tables/closing_passes.h"
#include "tables/line_rewriter.h"
#include "tables/notation_reader.h"
#include "tables/table_pass.h"
#include "tables/table_reader.h"

// The rules before the tables in place in out.text, then the three table steps through
// buffers of their own, out.text written once at the end.
void translateLine(const char* text, TranslatedLine& out) {
  copyBounded(out.text, text);
  clearLineDrops(out.drops);
  bool cut = prepareForTables(out.text);
  TextBuffer line;
  line.assign(out.text);
  TextBuffer first;
  TextBuffer second;
  TextBuffer& fullWidth = translateText<FullWidthPass>(line, first, second, cut, out.drops);
  normaliseText(fullWidth, line, cut);
  const TextBuffer& notation = translateText<HalfWidthPass>(line, first, second, cut, out.drops);
  // The cleared slack behind the NUL comes along, for the readers that look sixteen bytes ahead.
  std::memcpy(out.text, notation.text(), std::min<std::size_t>(notation.size() + TextSlack, WorkLineSize));
  out.text[notation.size()] = '\0';
  out.cut = cut;
}

void recordTranslationLoss(const TranslatedLine& line) {
  recordLineDrops(line.drops);
  if (line.cut) recordCutLine();
}

LineCells textToCells(const char* text) {
  TranslatedLine translated;
  translateLine(text, translated);
  LineCells cells;
  cells.cut = translated.cut;
  cells.dropped = translated.drops.count;
  const CellTable& table = currentCellTable();
  NotationReader reader(translated.text, translated.text + WorkLineSize, false);
  for (NotationToken token = reader.peek(); token.kind != NotationTokenKind::End; token = reader.peek()) {
    reader.take(token);
    if (token.kind == NotationTokenKind::LineEnd) {
      cells.codes += '\n';
    } else if (token.kind == NotationTokenKind::PageEnd) {
      cells.codes += '\f';
    } else if (const std::uint8_t code = lookupCell(table, token.bits).code; code != 0) {
      cells.codes += static_cast<char>(code);
    } else {
      ++cells.dropped;
    }
  }
  return cells;
}
