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
    } else {
      // A translated line ends in "."; without one the group runs to the end of the line.
      const char* close = nullptr;
      const int bits = readDotGroup(front, state.workLine + WorkLineSize, close);
      if (table == nullptr) table = &currentCellTable();
      lastCode = cellCode(*table, bits);
      lookedUp = true;
      if (lastCode == 0) {
        recordDroppedGroup(bits);  // no such pattern: dropped, the place stays
      } else if (writer.writeCell(lastCode) == CellPlaced::LineFull) {
        continue;  // the group goes again on the next line
      }
      front = *close != '\0' ? close + 1 : close;
    }
  }
  if (lookedUp) state.lastCode = lastCode;
}
