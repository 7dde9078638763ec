// pagefile/cell_writer.h - the one writer of cells into a BASE file, for the editor and
// the conversions alike: code characters, line ends, page lines and filler lines at the
// stream position of state.brailleFile, moving state.page, line and cell along.
//
// The position is held here while a line is written and put back into the run state when
// the writer goes; the bytes are gathered and handed to the stream in few writes. The gathered
// bytes could otherwise be taken for writes to the run state, which would then have to be
// read again after every cell.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/position.h"

class CellWriter {
 public:
  // pageLines: line 0 of every page is the page line (the editor's or the conversion's switch).
  explicit CellWriter(bool pageLines)
      : page_(state.page),
        line_(state.line),
        cell_(state.cell),
        cellsPerLine_(state.cellsPerLine),
        linesPerPage_(state.linesPerPage),
        pageLines_(pageLines) {}
  CellWriter(const CellWriter&) = delete;
  CellWriter& operator=(const CellWriter&) = delete;
  // Hands what is gathered to the stream and the place back to the run state.
  ~CellWriter() {
    if (size_ > 0) flush();
    state.page = static_cast<std::int32_t>(page_);
    state.line = static_cast<std::int32_t>(line_);
    state.cell = static_cast<std::int32_t>(cell_);
  }

  // The next token must wait for the page line: page lines are on and the place is line 0.
  bool pageLineDue() const { return pageLines_ && line_ == 0; }

  // On line 0: the page line. A line 0 that already holds cells (the unfinished end of a
  // file appended to) is only ended, and that page keeps no page line. Then line 1.
  void writePageLine() {
    if (cell_ == 0) {
      put(PageLineText);
    } else {
      put('\n');
    }
    line_ = 1;
    cell_ = 0;
  }

  // "/": a line end. On a page already full (a layout made smaller under the place) the
  // line end goes to the next page, behind its page line when one is due.
  void endLine() {
    cell_ = 0;
    if (line_ >= linesPerPage_) {
      wrapLine(page_, line_, linesPerPage_);
      if (pageLineDue()) writePageLine();
    }
    breakLine();
  }

  // "*": filler lines up to the end of the page, the first of them closing a line that
  // holds cells behind its cells; the next cell begins the next page.
  void fillPage() {
    cell_ = 0;
    while (line_ < linesPerPage_) {
      put(FillerLineText);
      ++line_;
    }
    wrapLine(page_, line_, linesPerPage_);
  }

  // A cell the cell table holds (code not 0). False when the line was full: the line has
  // been ended and the same cell goes first on the next line, once any page line is due.
  bool writeCell(std::uint8_t code) {
    if (++cell_ <= cellsPerLine_) {
      put(static_cast<char>(code));
      return true;
    }
    cell_ = 0;
    breakLine();
    return false;
  }

 private:
  void breakLine() {
    put('\n');
    stepLine(page_, line_, linesPerPage_);
  }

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

  static constexpr std::size_t Size = 4096;
  char bytes_[Size];
  std::size_t size_ = 0;
  int page_;
  int line_;
  int cell_;
  const int cellsPerLine_;
  const int linesPerPage_;
  const bool pageLines_;
};
