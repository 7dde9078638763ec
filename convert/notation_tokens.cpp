// convert/notation_tokens.cpp - dot groups, line breaks, page breaks and page lines, written silently.
#include "convert/notation_tokens.h"

#include <cstring>

#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "tables/cell_table.h"
#include "tables/table_reader.h"

namespace {

// What one line writes, gathered and handed to the stream in few writes instead of one
// write for every cell.
class CellOutput {
 public:
  void put(char byte) {
    if (size_ == Size) flush();
    bytes_[size_++] = byte;
  }
  void put(const char* text) {
    for (; *text != '\0'; ++text) put(*text);
  }
  void flush() {
    state.brailleFile.write(bytes_, size_);
    size_ = 0;
  }

 private:
  static constexpr std::size_t Size = 4096;
  char bytes_[Size];
  std::size_t size_ = 0;
};

void advanceLine() {
  if (++state.line >= state.linesPerPage) {
    state.line = 0;
    ++state.page;
  }
}

void breakLine(CellOutput& out) {
  out.put('\n');
  state.cell = 0;
  advanceLine();
}

bool pageLineDue() { return state.convertPageLine != 0 && state.line == 0; }

void startPageLine(CellOutput& out) {
  // A line 0 that already holds cells (the unfinished end of an appended file) is ended
  // as it stands, and that page keeps no page line.
  if (state.cell == 0) {
    out.put(PageLineText);
  } else {
    out.put('\n');
  }
  state.line = 1;
  state.cell = 0;
}

// The first filler line also closes a line that holds cells, behind its cells.
void fillPage(CellOutput& out) {
  state.cell = 0;
  while (state.line < state.linesPerPage) {
    out.put(FillerLineText);
    ++state.line;
  }
  state.line = 0;
  ++state.page;
}

// False when the line was full: the group then goes to the next line and is tried again.
bool writeCell(CellOutput& out, std::uint8_t code) {
  if (code == 0) return true;  // unknown pattern: dropped, the position stays
  if (++state.cell <= state.cellsPerLine) {
    out.put(static_cast<char>(code));
    return true;
  }
  breakLine(out);
  return false;
}

}  // namespace

void writeNotationTokens() {
  CellOutput out;
  const CellTable* table = nullptr;  // taken at the first dot group, as a lookup would
  const char* front = state.workLine;
  while (*front != '\0') {
    if (*front == '.') {
      ++front;
    } else if (pageLineDue()) {
      startPageLine(out);  // then the same token again
    } else if (*front == '/') {
      ++front;
      breakLine(out);
    } else if (*front == '*') {
      ++front;
      fillPage(out);
    } else {
      // A translated line ends in "."; without one the group runs to the end of the line.
      const char* close = nullptr;
      const int bits = readDotGroup(front, close);
      if (table == nullptr) table = &currentCellTable();
      state.lastCode = cellCode(*table, bits);
      if (writeCell(out, state.lastCode)) front = *close != '\0' ? close + 1 : close;
    }
  }
  out.flush();
}
