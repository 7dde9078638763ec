// layout/flow.h - the text lines and page breaks of a BASE body, and the pages they flow into.
//
// tactiko-layout lays a file out again through these; tactiko-edit keeps a book as flow
// items and lets the pages follow every change.
#pragma once

#include <string>
#include <vector>

#include "pagefile/cell_writer.h"
#include "pagefile/gathered_text.h"

class TextStream;

// A BASE body as read: lines without their line ends.
struct BaseBody {
  int cells = 0;                  // the header's layout
  int linesPerPage = 0;
  std::vector<std::string> text;  // the body lines
  bool lastLineOpen = false;        // the last line has no line end
};

enum class FlowKind { Line, PageBreak, BlankPage };

// What a page writer takes: a text line, a page ended early (filler lines to its end), or
// a page of nothing but filler lines.
struct FlowItem {
  FlowKind kind = FlowKind::Line;
  std::string cells;  // a text line's cells
  bool ends = true;   // false for an unfinished last line
  std::size_t from = 0;  // a text line's index among the body lines it was read from
  bool operator==(const FlowItem&) const = default;
};

// Where a line of a written body came from: a body line read and the cell of it the line
// begins with; page lines and filler lines come from none.
struct FlowOrigin {
  bool text = false;
  std::size_t from = 0;
  std::size_t cell = 0;
};

// Reads the body lines of file from its position (behind the header) to the end; lines
// longer than a read are put together again. False on a read error.
bool readBaseBody(TextStream& file, BaseBody& body);

// True when line 0 of every page is a page line.
bool hasPageLines(const BaseBody& body);
// The items of the body: page lines left out when dropPageLines, filler lines that end a
// full page read as its page break.
std::vector<FlowItem> readFlowItems(const BaseBody& body, bool dropPageLines);
// The same, the lines moved out of the body, which is empty afterwards.
std::vector<FlowItem> takeFlowItems(BaseBody& body, bool dropPageLines);
// The text of the first page line of the body, without its line end ("" for none).
std::string firstPageLine(const BaseBody& body);
// True when every page line of the body carries its number: blanks, the number sign and
// at least one digit cell.
bool pageLinesNumbered(const BaseBody& body);

// The pieces of a line of cells as lines of at most cells cells: cut behind the last
// blank that fits, a word longer than a line cut where it stands, the blanks at a cut
// dropped from the start of the next piece.
std::vector<std::string> wrapCells(const std::string& line, int cells);

// Where a flow item begins: its page and the line within it, 0-based.
struct FlowPlace {
  long page = 0;
  int line = 0;
};

struct FlowLayout {
  int cells = 32;
  int lines = 22;
  bool pageLines = false;  // line 0 of every page is a page line
  bool numbers = false;    // page lines carry the page number
  std::string pageLineText;  // an unnumbered page line as the file writes it; "" the usual one
};

// Lines, page lines and filler lines at a layout, through the one cell writer of pages,
// gathered as text with "\n" ends when asked; the place of every item when asked.
class PageWriter {
 public:
  explicit PageWriter(const FlowLayout& layout, bool gather = true, bool origins = false);

  // Writes a text line; returns how many lines it took (more than one when it wrapped).
  std::size_t line(const FlowItem& item);
  // A page break on a page that has not begun (the text before it filled the last one)
  // adds nothing.
  void pageBreak();
  void blankPage();
  // Any item; its place is appended to places when given.
  void item(const FlowItem& item, std::vector<FlowPlace>* places = nullptr);

  const std::string& body() {
    writer_.handOver();
    return text_.text();
  }
  // What has gathered, handed over and gathered anew from nothing: a writer that puts the
  // text in a file as it goes holds a run of it, never all.
  std::string takeBody() {
    writer_.handOver();
    return text_.take();
  }
  // The origin of each line written, when asked for at the start.
  const std::vector<FlowOrigin>& origins() const { return origins_; }
  long pageCount() const;
  long page() const { return writer_.place().page; }
  int lineOnPage() const { return writer_.place().line; }

 private:
  void piece(const FlowItem& item, const std::string& cells, std::size_t cell, bool ends);
  void writePageLineIfDue();
  void noteOrigin(const FlowItem& item, std::size_t cell);
  long linesWritten() const;

  const FlowLayout layout_;
  const bool trackOrigins_;
  std::vector<FlowOrigin> origins_;  // of each line written, page and filler lines from none
  bool open_ = false;                // a line was left without its line end
  GatheredText text_;                // what writer_ writes into
  PagePlace place_;                  // handed back by writer_ only when it goes; writer_.place() meanwhile
  BasicCellWriter<GatheredText> writer_;
};
