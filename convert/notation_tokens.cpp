// convert/notation_tokens.cpp - dot groups, line breaks, page breaks and page lines, written silently.
#include "convert/notation_tokens.h"

#include <cstdint>

#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/position.h"
#include "tables/cell_table.h"
#include "tables/drop_record.h"
#include "tables/table_reader.h"
#include "tables/translation_pieces.h"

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

// The code of every dot pattern, gathered from the table at the first dot group of a line
// (as a lookup would take the table then): one look per cell afterwards.
class CellCodes {
 public:
  std::uint8_t of(int bits) {
    if (!ready_) gather();
    return codes_[bits];
  }

 private:
  void gather() {
    const CellTable& table = currentCellTable();
    for (int bits = 0; bits < DotPatterns; ++bits) codes_[bits] = cellCode(table, bits);
    ready_ = true;
  }

  static constexpr int DotPatterns = 64;
  std::uint8_t codes_[DotPatterns];
  bool ready_ = false;
};

// The position and layout, held here while a line is written and put back into the run
// state at its end: the bytes gathered for the file could otherwise be taken for writes
// to the run state, which would then be read again after every cell.
class CellWriter {
 public:
  CellWriter()
      : page_(state.page),
        line_(state.line),
        cell_(state.cell),
        cellsPerLine_(state.cellsPerLine),
        linesPerPage_(state.linesPerPage),
        pageLines_(state.convertPageLine != 0) {}

  bool pageLineDue() const { return pageLines_ && line_ == 0; }

  void breakLine() {
    out_.put('\n');
    cell_ = 0;
    advanceLine();
  }

  void startPageLine() {
    // A line 0 that already holds cells (the unfinished end of an appended file) is ended
    // as it stands, and that page keeps no page line.
    if (cell_ == 0) {
      out_.put(PageLineText);
    } else {
      out_.put('\n');
    }
    line_ = 1;
    cell_ = 0;
  }

  // The first filler line also closes a line that holds cells, behind its cells.
  void fillPage() {
    cell_ = 0;
    while (line_ < linesPerPage_) {
      out_.put(FillerLineText);
      ++line_;
    }
    line_ = 0;
    ++page_;
  }

  // False when the line was full: the group then goes to the next line and is tried again.
  bool writeCell(std::uint8_t code, int bits) {
    if (code == 0) {  // unknown pattern: dropped, the position stays
      recordDroppedGroup(bits);
      return true;
    }
    if (++cell_ <= cellsPerLine_) {
      out_.put(static_cast<char>(code));
      return true;
    }
    breakLine();
    return false;
  }

  void finish() {
    out_.flush();
    state.page = static_cast<std::int32_t>(page_);
    state.line = static_cast<std::int32_t>(line_);
    state.cell = static_cast<std::int32_t>(cell_);
  }

 private:
  void advanceLine() { stepLine(page_, line_, linesPerPage_); }

  CellOutput out_;
  int page_;
  int line_;
  int cell_;
  const int cellsPerLine_;
  const int linesPerPage_;
  const bool pageLines_;
};

}  // namespace

void writeNotationTokens() {
  CellWriter writer;
  CellCodes codes;
  const char* front = state.workLine;
  const char* const lineEnd = state.workLine + WorkLineSize;
  bool lookedUp = false;
  std::uint8_t lastCode = 0;
  while (*front != '\0') {
    if (*front == '.') {
      ++front;
    } else if (writer.pageLineDue()) {
      writer.startPageLine();  // then the same token again
    } else if (*front == '/') {
      ++front;
      writer.breakLine();
    } else if (*front == '*') {
      ++front;
      writer.fillPage();
    } else {
      // A translated line ends in "."; without one the group runs to the end of the line.
      const char* close = nullptr;
      const int bits = readDotGroup(front, close, front + 8 <= lineEnd);
      lastCode = codes.of(bits);
      lookedUp = true;
      if (writer.writeCell(lastCode, bits)) front = *close != '\0' ? close + 1 : close;
    }
  }
  writer.finish();
  if (lookedUp) state.lastCode = lastCode;
}

void writeDotGroups(const DotGroups& groups) {
  CellWriter writer;
  CellCodes codes;
  std::uint8_t lastCode = 0;
  for (std::size_t i = 0; i < groups.count; ++i) {
    lastCode = codes.of(groups.bits[i]);
    do {
      if (writer.pageLineDue()) writer.startPageLine();
    } while (!writer.writeCell(lastCode, groups.bits[i]));  // a full line takes the group again on the next
  }
  writer.finish();
  if (groups.count > 0) state.lastCode = lastCode;
}
