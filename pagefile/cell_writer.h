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
#include <cstring>
#include <string>

#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/insert_bytes.h"
#include "pagefile/page_line.h"
#include "pagefile/position.h"
#include "pagefile/word_wrap.h"

// Whether a writer keeps words whole (CONFIG.DAT "-w="). Only a writer at the end of the
// file may: the cells it carries on to the next line are cut from the end. A conversion,
// the file's only writer, also hands the open line on to its next writer; the editor's
// commands can change that line between two writers, so the editor reads it back instead.
enum class WordWrap { Off, AtEnd, AtEndHandedOn };

static_assert(MaxLayoutPart <= OpenLine::MaxCells, "the open line holds a line of any layout");

// What became of a cell handed to the writer.
enum class CellPlaced {
  Written,    // on the line
  Skipped,    // a blank that would open a line begun by a word wrap: dropped
  EndedLine,  // a blank that did not fit: the line has been ended and the blank dropped
  LineFull,   // the line has been ended; the cell goes on the next line, once any page line is due
};

class CellWriter {
 public:
  // pageLines: line 0 of every page is the page line (the editor's or the conversion's
  // switch); page lines are numbered when state.numberPageLines is on. insideFile: the
  // stream stands before the end of the file, whose lines are written over (see below).
  CellWriter(bool pageLines, WordWrap wordWrap, bool insideFile = false)
      : overwrite_(insideFile),
        at_(insideFile ? state.brailleFile.tell() : 0),
        page_(state.page),
        line_(state.line),
        cell_(state.cell),
        cellsPerLine_(state.cellsPerLine),
        linesPerPage_(state.linesPerPage),
        pageLines_(pageLines),
        numberedPageLines_(state.numberPageLines != 0),
        wordWrap_(!insideFile && wordWrap != WordWrap::Off && state.cellsPerLine <= MaxLayoutPart),
        handsOn_(wordWrap == WordWrap::AtEndHandedOn),
        begunByWrap_(state.lineBegunByWrap) {
    if (wordWrap_) takeOpenLine();
  }
  CellWriter(const CellWriter&) = delete;
  CellWriter& operator=(const CellWriter&) = delete;
  // Hands what is gathered to the stream and the place back to the run state.
  ~CellWriter() {
    if (overwrite_) {
      storeInserted();
      state.brailleFile.seek(at_);
    }
    if (size_ > 0) flush();
    state.page = static_cast<std::int32_t>(page_);
    state.line = static_cast<std::int32_t>(line_);
    state.cell = static_cast<std::int32_t>(cell_);
    state.lineBegunByWrap = begunByWrap_;
    if (handsOn_) handOnOpenLine();
  }

  // The next token must wait for the page line: page lines are on and the place is line 0.
  bool pageLineDue() const { return pageLines_ && line_ == 0; }

  // On line 0: the page line, numbered when asked. A line 0 that already holds cells (the
  // unfinished end of a file appended to) is only ended, and that page keeps no page line.
  // Then line 1.
  void writePageLine() {
    if (overwrite_ && stepOverLine()) {  // the page line there stays as it is
      line_ = 1;
      startLine(false);
      return;
    }
    if (cell_ == 0) {
      char text[PageLineSize];
      formatPageLine(text, page_ + 1L, cellsPerLine_, numberedPageLines_);
      put(text);
    } else {
      put('\n');
    }
    line_ = 1;
    startLine(false);
  }

  // "/": a line end. On a page already full (a layout made smaller under the place) the
  // line end goes to the next page, behind its page line when one is due.
  void endLine() {
    if (overwrite_ && stepOverLine()) {
      stepLine(page_, line_, linesPerPage_);
      startLine(false);
      return;
    }
    startLine(false);
    if (line_ >= linesPerPage_) {
      wrapLine(page_, line_, linesPerPage_);
      if (pageLineDue()) writePageLine();
    }
    breakLine();
  }

  // "*": filler lines up to the end of the page, the first of them closing a line that
  // holds cells behind its cells; the next cell begins the next page.
  void fillPage() {
    while (overwrite_ && line_ < linesPerPage_ && stepOverLine()) {
      ++line_;
      cell_ = 0;
    }
    startLine(false);
    while (line_ < linesPerPage_) {
      put(FillerLineText);
      ++line_;
    }
    wrapLine(page_, line_, linesPerPage_);
  }

  // A cell the cell table holds (code not 0).
  CellPlaced writeCell(std::uint8_t code) {
    carriedCount_ = 0;
    const char byte = static_cast<char>(code);
    if (wordWrap_ && dropsAfterWrap(byte, cell_, begunByWrap_)) return CellPlaced::Skipped;
    if (cell_ < cellsPerLine_) {
      placeCell(byte);
      return CellPlaced::Written;
    }
    return wrapFullLine(byte);
  }

  // How many cells may now go by putInRun: cells that go on the line as they come, with
  // no page line, wrap, dropped blank or writing over due before them. Room is made for
  // them in the gathered bytes.
  int openRun() {
    if (overwrite_ || pageLineDue() || (begunByWrap_ && cell_ == 0) || cell_ >= cellsPerLine_) return 0;
    const int room = cellsPerLine_ - cell_;
    if (size_ + static_cast<std::size_t>(room) > Size) flush();
    carriedCount_ = 0;
    return room;
  }

  // One of the cells openRun made room for: what writeCell does with it, less the checks
  // that openRun made once for them all.
  void putInRun(std::uint8_t code) {
    const char byte = static_cast<char>(code);
    if (lineKnown_) lineCells_[cell_] = byte;
    ++cell_;
    bytes_[size_++] = byte;
    ++cellsGathered_;
    begunByWrap_ = false;
  }

  // The cells that the last writeCell carried on to the new line, in order.
  const char* carried() const { return carried_; }
  int carriedCount() const { return carriedCount_; }

 private:
  // A line longer than a line (copied by "/B") is cut where it stands.
  CellPlaced wrapFullLine(char byte) {
    if (overwrite_ && stepOverLine()) {  // the next line is written over from its start
      stepLine(page_, line_, linesPerPage_);
      startLine(false);
      return CellPlaced::LineFull;
    }
    const bool wraps = wordWrap_ && cell_ == cellsPerLine_ && knowLine();
    const WrapDecision decision = wraps ? decideWrap(lineCells_, cellsPerLine_, byte) : WrapDecision{};
    if (decision.carried > 0) cutCarried(decision.carried);
    breakLine();
    startLine(wraps);
    if (decision.dropCell) return CellPlaced::EndedLine;
    if (carriedCount_ > 0) putCarried();
    return CellPlaced::LineFull;
  }

  // The cells of the open line: known since its start, handed on, or read back from the file.
  bool knowLine() {
    if (lineKnown_) return true;
    flush();
    TextStream& file = state.brailleFile;
    const long start = file.tell() - cell_;
    // A line end or CR among them: the count of cells did not describe the bytes.
    lineKnown_ = start >= BodyOffset && file.readStoredBytes(start, lineCells_, cell_) == cell_ &&
                 std::memchr(lineCells_, '\n', static_cast<std::size_t>(cell_)) == nullptr &&
                 std::memchr(lineCells_, '\r', static_cast<std::size_t>(cell_)) == nullptr;
    return lineKnown_;
  }

  // Cuts the last count cells off the line: from what is gathered, or from the end of the file.
  void cutCarried(int count) {
    carriedCount_ = count;
    std::memcpy(carried_, lineCells_ + cellsPerLine_ - count, static_cast<std::size_t>(count));
    if (cellsGathered_ >= count) {
      size_ -= static_cast<std::size_t>(count);
      return;
    }
    flush();
    state.brailleFile.seek(state.brailleFile.tell() - count);  // written over by the line end
  }

  void placeCell(char byte) {
    if (overwrite_ && placeOver(byte)) {
      begunByWrap_ = false;
      return;
    }
    if (lineKnown_) lineCells_[cell_] = byte;
    ++cell_;
    put(byte);
    ++cellsGathered_;
    begunByWrap_ = false;
  }

  void putCarried() {
    if (pageLineDue()) writePageLine();
    for (int i = 0; i < carriedCount_; ++i) placeCell(carried_[i]);
  }

  // A new line, with no cells yet.
  void startLine(bool begunByWrap) {
    cell_ = 0;
    cellsGathered_ = 0;
    lineKnown_ = wordWrap_;
    begunByWrap_ = begunByWrap;
  }

  void takeOpenLine() {
    const OpenLine& open = state.openLine;
    lineKnown_ = cell_ == 0 || (handsOn_ && open.openSerial == state.brailleFile.openSerial() &&
                                open.end == state.brailleFile.tell() && open.count == cell_);
    if (lineKnown_ && cell_ > 0) std::memcpy(lineCells_, open.cells, static_cast<std::size_t>(cell_));
  }

  void handOnOpenLine() const {
    OpenLine& open = state.openLine;
    open.openSerial = lineKnown_ && cell_ <= MaxLayoutPart ? state.brailleFile.openSerial() : 0;
    open.end = state.brailleFile.tell();
    open.count = cell_;
    if (open.openSerial != 0) std::memcpy(open.cells, lineCells_, static_cast<std::size_t>(cell_));
  }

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
    cellsGathered_ = 0;  // the line's cells, if any, are in the stream now
  }

  // Inside the file cells take the place of cells, and a cell that meets a line end goes
  // in before it, so that no line end and no line after the typed cells moves: a line
  // break, a wrap and a due page line step over to the start of the next line instead
  // of writing one. Once the end of the file is met, writing goes on there as usual.

  // Over the cell at at_, or into the line before its end; false at the end of the file.
  bool placeOver(char byte) {
    if (inserted_.empty()) {
      char found = 0;
      if (state.brailleFile.readStoredBytes(at_, &found, 1) != 1) {
        reachEnd();
        return false;
      }
      if (found != '\r' && found != '\n') {
        state.brailleFile.writeStoredBytes(at_, &byte, 1);
        ++at_;
        ++cell_;
        return true;
      }
      insertAt_ = at_;
    }
    inserted_ += byte;  // stored with the rest of the file behind it, once the line is done
    ++cell_;
    return true;
  }

  // The cells that go in before a line end, the rest of the file behind them.
  void storeInserted() {
    if (inserted_.empty()) return;
    if (insertStoredBytes(insertAt_, inserted_)) {
      at_ = insertAt_ + static_cast<long>(inserted_.size());
    } else {
      cell_ -= static_cast<int>(inserted_.size());  // not stored: the place stays before the line end
      at_ = insertAt_;
    }
    inserted_.clear();
  }

  // Moves at_ behind the next line end. At the end of the file, with no line end left,
  // false: the cells passed belong to the open last line, and writing goes on there.
  bool stepOverLine() {
    storeInserted();
    char chunk[512];
    for (;;) {
      const long got = state.brailleFile.readStoredBytes(at_, chunk, sizeof chunk);
      if (got <= 0) break;
      const void* end = std::memchr(chunk, '\n', static_cast<std::size_t>(got));
      if (end != nullptr) {
        at_ += static_cast<const char*>(end) - chunk + 1;
        return true;
      }
      for (long i = 0; i < got; ++i) cell_ += chunk[i] != '\r';
      at_ += got;
    }
    reachEnd();
    return false;
  }

  void reachEnd() {
    storeInserted();
    state.brailleFile.seek(at_);
    overwrite_ = false;
  }

  bool overwrite_;
  long at_;                   // inside the file: where the next byte goes
  long insertAt_ = 0;         // the line end that inserted_ goes in before
  std::string inserted_;      // cells waiting to go in before that line end

  static constexpr std::size_t Size = 4096;
  char bytes_[Size];
  std::size_t size_ = 0;
  int page_;
  int line_;
  int cell_;
  const int cellsPerLine_;
  const int linesPerPage_;
  const bool pageLines_;
  const bool numberedPageLines_;
  const bool wordWrap_;
  const bool handsOn_;
  bool begunByWrap_;                    // the open line was begun by a word wrap
  bool lineKnown_ = false;              // lineCells_ holds the open line's cells
  int cellsGathered_ = 0;               // of them, those at the end of bytes_
  char lineCells_[MaxLayoutPart] = {};  // the open line's cells
  char carried_[MaxLayoutPart] = {};    // cells carried on to the next line
  int carriedCount_ = 0;
};
