// convert/notation_tokens.cpp - dot groups, line breaks, page breaks and page lines, written silently.
#include "convert/notation_tokens.h"

#include <cstdint>

#include "frame/run_state.h"
#include "pagefile/cell_writer.h"
#include "tables/cell_table.h"
#include "tables/drop_record.h"
#include "tables/notation_reader.h"
#include "tables/table_reader.h"
#include "tables/translate_line.h"

namespace {

void writeTokens(const TranslatedLine& line, PagePlace& place) {
  // A conversion always writes at the end of its file, and is its only writer.
  CellWriterOptions options;
  options.pageLines = state.settings.convertPageLine != 0;
  options.numberedPageLines = state.settings.numberPageLines != 0;
  options.wordWrap = state.settings.wordWrap != 0;
  options.handedOn = options.wordWrap ? &state.conversion.openLine : nullptr;
  CellWriter writer(state.brailleFile, place, options);
  const CellTable* table = nullptr;  // taken at the first dot group, as a lookup takes it
  NotationReader reader(line.text, line.text + WorkLineSize, false);
  // The cell of a dot group (0 when the table has none: dropped, the place stays).
  const auto codeOf = [&](int bits) {
    if (table == nullptr) table = &currentCellTable();
    const std::uint8_t code = lookupCell(*table, bits).code;
    if (code == 0) recordDroppedGroup(bits);
    return code;
  };
  for (NotationToken token = reader.peek(); token.kind != NotationTokenKind::End; token = reader.peek()) {
    if (writer.pageLineDue()) {
      writer.writePageLine();  // then the same token again
    } else if (token.kind == NotationTokenKind::LineEnd) {
      reader.take(token);
      writer.endLine();
    } else if (token.kind == NotationTokenKind::PageEnd) {
      reader.take(token);
      writer.fillPage();
    } else if (const int room = writer.openRun(); room > 0) {
      // A run of cells that fits the line goes on with no check between its cells; a line
      // end or a page end stops the run and takes its way above.
      int count = 0;
      int bits = 0;
      while (count < room && reader.takeGroup(bits)) {
        if (const std::uint8_t code = codeOf(bits); code != 0) {
          writer.putInRun(code);
          ++count;
        }
      }
    } else {
      const std::uint8_t code = codeOf(token.bits);
      if (code != 0 && writer.writeCell(code) == CellPlaced::LineFull) continue;  // the group goes again on the next line
      reader.take(token);
    }
  }
}

}  // namespace

void writeNotationTokens(const TranslatedLine& line) {
  PagePlace place = placeOfRun();
  writeTokens(line, place);
  storePlaceOfRun(place);
}
