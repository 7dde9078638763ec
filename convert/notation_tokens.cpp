// convert/notation_tokens.cpp - dot groups, line breaks, page breaks and page lines, written silently.
#include "convert/notation_tokens.h"

#include <cstdint>

#include "frame/run_state.h"
#include "pagefile/cell_writer.h"
#include "tables/cell_table.h"
#include "tables/drop_record.h"
#include "tables/table_reader.h"

void writeNotationTokens() {
  // A conversion always writes at the end of its file.
  CellWriter writer(state.convertPageLine != 0, state.wordWrap != 0 ? WordWrap::AtEndHandedOn : WordWrap::Off);
  const CellTable* table = nullptr;  // taken at the first dot group, as a lookup takes it
  const char* front = state.workLine;
  bool lookedUp = false;
  std::uint8_t lastCode = 0;
  // The cell of the dot group at front (0 when the table has none: dropped, the place
  // stays); close is left on the byte that ends the group.
  const auto lookUp = [&](const char*& close) {
    // A translated line ends in "."; without one the group runs to the end of the line.
    const int bits = readDotGroup(front, state.workLine + WorkLineSize, close);
    if (table == nullptr) table = &currentCellTable();
    lastCode = cellCode(*table, bits);
    lookedUp = true;
    if (lastCode == 0) recordDroppedGroup(bits);
    return lastCode;
  };
  while (*front != '\0') {
    if (*front == '.') {
      ++front;
    } else if (writer.pageLineDue()) {
      writer.writePageLine();  // then the same token again
    } else if (*front == '/') {
      ++front;
      writer.endLine();
    } else if (*front == '*') {
      ++front;
      writer.fillPage();
    } else if (const int room = writer.openRun(); room > 0) {
      // A run of cells that fits the line goes on with no check between its cells; a line
      // end or a page end stops the run and takes its way above.
      int count = 0;
      while (count < room && *front != '\0' && *front != '/' && *front != '*') {
        if (*front == '.') {
          ++front;
          continue;
        }
        const char* close = nullptr;
        if (const std::uint8_t code = lookUp(close); code != 0) {
          writer.putInRun(code);
          ++count;
        }
        front = *close != '\0' ? close + 1 : close;
      }
    } else {
      const char* close = nullptr;
      const std::uint8_t code = lookUp(close);
      if (code != 0 && writer.writeCell(code) == CellPlaced::LineFull) continue;  // the group goes again on the next line
      front = *close != '\0' ? close + 1 : close;
    }
  }
  if (lookedUp) state.lastCode = lastCode;
}
