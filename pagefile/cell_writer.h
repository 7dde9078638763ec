// pagefile/cell_writer.h - the one writer of cells into a BASE file, for the editor and
// the conversions alike: code characters, line ends, page lines and filler lines, at the
// stream position of the file it is given, from a PagePlace it moves along and hands back.
//
// It writes at the end of the file; inside the file (the editor after browsing) its cells
// go over the file's through an InFileWriter until the end is met. Pages laid out in
// memory (tactiko-layout, tactiko-edit) go through the same writer into a GatheredText. Page lines
// (pagefile/page_line) and word wrap (pagefile/word_wrap) are rules it calls. The bytes
// are gathered and handed to the stream in few writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/in_file_writer.h"
#include "pagefile/page_line.h"
#include "pagefile/page_place.h"
#include "pagefile/position.h"
#include "pagefile/word_wrap.h"
#include "platform/text_stream.h"

static_assert(MaxLayoutPart <= OpenLine::MaxCells, "the open line holds a line of any layout");

// How a writer lays its cells out.
struct CellWriterOptions {
  bool pageLines = false;          // line 0 of every page is the page line
  bool numberedPageLines = false;  // page lines carry the page number (CONFIG.DAT "-n=")
  // Words are kept whole (CONFIG.DAT "-w="). Only at the end of the file: the cells carried
  // on to the next line are cut from the end. A writer inside the file keeps it off until
  // it meets the end.
  bool wordWrap = false;
  // A conversion, the file's only writer, hands the open line on to its next writer here,
  // so that a wrap need not read it back; the editor's commands can change that line
  // between two writers, so the editor gives none and the line is read back instead.
  OpenLine* handedOn = nullptr;
  bool insideFile = false;         // the stream stands before the end of the file
};

// What became of a cell handed to the writer.
enum class CellPlaced {
  Written,    // on the line
  Skipped,    // a blank that would open a line begun by a word wrap: dropped
  EndedLine,  // a blank that did not fit: the line has been ended and the blank dropped
  LineFull,   // the line has been ended; the cell goes on the next line, once any page line is due
};

// Only a file can be written inside; text gathered in memory is always written at its end.
inline InFileWriter insideOf(TextStream& file) { return InFileWriter(file); }
template <class Stream>
InFileWriter insideOf(Stream&) {
  return InFileWriter();
}

template <class Stream>
class BasicCellWriter {
 public:
  // Writes into file from place, which it hands back moved on when it goes.
  BasicCellWriter(Stream& file, PagePlace& place, const CellWriterOptions& options)
      : file_(file),
        handedBack_(place),
        place_(place),
        inside_(options.insideFile ? insideOf(file) : InFileWriter()),
        pageLines_(options.pageLines),
        numberedPageLines_(options.numberedPageLines),
        wrapAtEnd_(options.wordWrap && place.cellsPerLine <= MaxLayoutPart),
        wordWrap_(!inside_.active() && wrapAtEnd_),
        handedOn_(options.handedOn) {
    if (wordWrap_) takeOpenLine();
  }
  BasicCellWriter(const BasicCellWriter&) = delete;
  BasicCellWriter& operator=(const BasicCellWriter&) = delete;
  // Hands what is gathered to the stream and the place back.
  ~BasicCellWriter() {
    inside_.finish(place_.cell);
    if (size_ > 0) flush();
    handedBack_ = place_;
    if (handedOn_ != nullptr) handOnOpenLine();
  }

  // Where the next cell goes, as the writer has moved it so far.
  const PagePlace& place() const { return place_; }
  // What is gathered goes to the stream now, not only when the writer goes.
  void handOver() {
    if (size_ > 0) flush();
  }

  // The next token must wait for the page line: page lines are on and the place is line 0.
  bool pageLineDue() const { return pageLines_ && place_.line == 0; }

  // On line 0: the page line, numbered when asked. A line 0 that already holds cells (the
  // unfinished end of a file appended to) is only ended, and that page keeps no page line.
  // Then line 1.
  void writePageLine() {
    if (inside_.active() && stepOverLine()) {  // the page line there stays as it is
      place_.line = 1;
      startLine(false);
      return;
    }
    if (place_.cell == 0) {
      char text[PageLineSize];
      formatPageLine(text, place_.page + 1L, place_.cellsPerLine, numberedPageLines_);
      put(text);
    } else {
      put('\n');
    }
    place_.line = 1;
    startLine(false);
  }

  // "/": a line end. On a page already full (a layout made smaller under the place) the
  // line end goes to the next page, behind its page line when one is due.
  void endLine() {
    if (inside_.active() && stepOverLine()) {
      stepLine(place_.page, place_.line, place_.linesPerPage);
      startLine(false);
      return;
    }
    startLine(false);
    if (place_.line >= place_.linesPerPage) {
      wrapLine(place_.page, place_.line, place_.linesPerPage);
      if (pageLineDue()) writePageLine();
    }
    breakLine();
  }

  // "*": filler lines up to the end of the page, the first of them closing a line that
  // holds cells behind its cells; the next cell begins the next page.
  void fillPage() {
    while (inside_.active() && place_.line < place_.linesPerPage && stepOverLine()) {
      ++place_.line;
      place_.cell = 0;
    }
    startLine(false);
    while (place_.line < place_.linesPerPage) {
      put(FillerLineText);
      ++place_.line;
    }
    wrapLine(place_.page, place_.line, place_.linesPerPage);
  }

  // A cell the cell table holds (code not 0).
  CellPlaced writeCell(std::uint8_t code) {
    carriedCount_ = 0;
    const char byte = static_cast<char>(code);
    if (wordWrap_ && dropsAfterWrap(byte, place_.cell, place_.begunByWrap)) return CellPlaced::Skipped;
    if (place_.cell < place_.cellsPerLine) {
      placeCell(byte);
      return CellPlaced::Written;
    }
    return wrapFullLine(byte);
  }

  // How many cells may now go by putInRun: cells that go on the line as they come, with
  // no page line, wrap, dropped blank or writing over due before them. Room is made for
  // them in the gathered bytes.
  int openRun() {
    if (inside_.active() || pageLineDue() || (place_.begunByWrap && place_.cell == 0) ||
        place_.cell >= place_.cellsPerLine) {
      return 0;
    }
    const int room = place_.cellsPerLine - place_.cell;
    if (size_ + static_cast<std::size_t>(room) > Size) flush();
    carriedCount_ = 0;
    return room;
  }

  // One of the cells openRun made room for: what writeCell does with it, less the checks
  // that openRun made once for them all.
  void putInRun(std::uint8_t code) {
    const char byte = static_cast<char>(code);
    if (lineKnown_) lineCells_[place_.cell] = byte;
    ++place_.cell;
    bytes_[size_++] = byte;
    ++cellsGathered_;
    place_.begunByWrap = false;
  }

  // Cells as they stand, however many (a "/B" pass-through line, an imported row, a line
  // G copies): no layout check and no wrap; endLine() ends their line. At the end of the
  // file only.
  void copyCells(const char* cells, std::size_t count) {
    lineKnown_ = false;  // the line may pass the layout now: a wrap would read it back
    place_.cell += static_cast<int>(count);
    if (size_ + count > Size) flush();
    if (count > Size) {
      file_.write(cells, count);
      return;
    }
    std::memcpy(bytes_ + size_, cells, count);
    size_ += count;
  }

  // count filler lines from the place on, each taking a line of its page (the page breaks
  // of an import, which counts them itself).
  void putFillerLines(long count) {
    for (long i = 0; i < count; ++i) {
      put(FillerLineText);
      stepLine(place_.page, place_.line, place_.linesPerPage);
    }
  }

  // Where a writer that began inside the file met its end: the file's length then, before
  // anything was appended. -1 when it did not.
  long endMetAt() const { return endMetAt_; }

  // The cells that the last writeCell carried on to the new line, in order.
  const char* carried() const { return carried_; }
  int carriedCount() const { return carriedCount_; }

 private:
  // A line longer than a line (copied by "/B") is cut where it stands.
  CellPlaced wrapFullLine(char byte) {
    if (inside_.active() && stepOverLine()) {  // the next line is written over from its start
      stepLine(place_.page, place_.line, place_.linesPerPage);
      // Stepped over the file's last line end: the new line at the end is begun by a wrap.
      startLine(wordWrap_);
      return CellPlaced::LineFull;
    }
    const bool wraps = wordWrap_ && place_.cell == place_.cellsPerLine && knowLine();
    const WrapDecision decision = wraps ? decideWrap(lineCells_, place_.cellsPerLine, byte) : WrapDecision{};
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
    const int cells = place_.cell;
    const long start = file_.tell() - cells;
    // A line end or CR among them: the count of cells did not describe the bytes.
    lineKnown_ = start >= BodyOffset && file_.readStoredBytes(start, lineCells_, cells) == cells &&
                 std::memchr(lineCells_, '\n', static_cast<std::size_t>(cells)) == nullptr &&
                 std::memchr(lineCells_, '\r', static_cast<std::size_t>(cells)) == nullptr;
    return lineKnown_;
  }

  // Cuts the last count cells off the line: from what is gathered, or from the end of the file.
  void cutCarried(int count) {
    carriedCount_ = count;
    std::memcpy(carried_, lineCells_ + place_.cellsPerLine - count, static_cast<std::size_t>(count));
    if (cellsGathered_ >= count) {
      size_ -= static_cast<std::size_t>(count);
      return;
    }
    flush();
    file_.seek(file_.tell() - count);  // written over by the line end
  }

  void placeCell(char byte) {
    if (inside_.active()) {
      const bool over = inside_.placeOver(byte, place_.cell);
      if (!inside_.active()) metEnd();
      if (over) {
        place_.begunByWrap = false;
        return;
      }
    }
    if (lineKnown_) lineCells_[place_.cell] = byte;
    ++place_.cell;
    put(byte);
    ++cellsGathered_;
    place_.begunByWrap = false;
  }

  void putCarried() {
    if (pageLineDue()) writePageLine();
    for (int i = 0; i < carriedCount_; ++i) placeCell(carried_[i]);
  }

  // Over the next line end inside the file; see InFileWriter::stepOverLine.
  bool stepOverLine() {
    const bool stepped = inside_.stepOverLine(place_.cell);
    if (!inside_.active()) metEnd();
    return stepped;
  }

  // Writing inside the file is done: from here on the writer is one at the end of the
  // file, with words kept whole when asked. The open line, if it holds cells, is read
  // back when a wrap needs it.
  void metEnd() {
    endMetAt_ = file_.tell();
    wordWrap_ = wrapAtEnd_;
    lineKnown_ = wordWrap_ && place_.cell == 0;
    cellsGathered_ = 0;
  }

  // A new line, with no cells yet.
  void startLine(bool begunByWrap) {
    place_.cell = 0;
    cellsGathered_ = 0;
    lineKnown_ = wordWrap_;
    place_.begunByWrap = begunByWrap;
  }

  void takeOpenLine() {
    const int cells = place_.cell;
    lineKnown_ = cells == 0 || (handedOn_ != nullptr && handedOn_->openSerial == file_.openSerial() &&
                                handedOn_->end == file_.tell() && handedOn_->count == cells);
    if (lineKnown_ && cells > 0) std::memcpy(lineCells_, handedOn_->cells, static_cast<std::size_t>(cells));
  }

  void handOnOpenLine() const {
    OpenLine& open = *handedOn_;
    const int cells = place_.cell;
    open.openSerial = lineKnown_ && cells <= MaxLayoutPart ? file_.openSerial() : 0;
    open.end = file_.tell();
    open.count = cells;
    if (open.openSerial != 0) std::memcpy(open.cells, lineCells_, static_cast<std::size_t>(cells));
  }

  void breakLine() {
    put('\n');
    stepLine(place_.page, place_.line, place_.linesPerPage);
  }

  void put(char byte) {
    if (size_ == Size) flush();
    bytes_[size_++] = byte;
  }
  void put(const char* text) {
    for (; *text != '\0'; ++text) put(*text);
  }
  void flush() {
    file_.write(bytes_, size_);
    size_ = 0;
    cellsGathered_ = 0;  // the line's cells, if any, are in the stream now
  }

  Stream& file_;
  PagePlace& handedBack_;
  PagePlace place_;        // held here while the writer works: nothing else writes it then
  InFileWriter inside_;    // active while cells go over the file's cells

  static constexpr std::size_t Size = 4096;
  char bytes_[Size];
  std::size_t size_ = 0;
  const bool pageLines_;
  const bool numberedPageLines_;
  const bool wrapAtEnd_;                // words are kept whole once the end of the file is met
  bool wordWrap_;                       // words are kept whole now
  OpenLine* const handedOn_;
  bool lineKnown_ = false;              // lineCells_ holds the open line's cells
  int cellsGathered_ = 0;               // of them, those at the end of bytes_
  char lineCells_[MaxLayoutPart] = {};  // the open line's cells
  char carried_[MaxLayoutPart] = {};    // cells carried on to the next line
  int carriedCount_ = 0;
  long endMetAt_ = -1;
};

using CellWriter = BasicCellWriter<TextStream>;
