// edit/edit_ops.cpp - editing steps as splices of the book's items.
#include "edit/edit_ops.h"

#include <algorithm>

namespace {

FlowItem textLine(std::string cells, bool ends) { return {FlowKind::Line, std::move(cells), ends}; }

struct StepScope {
  StepScope(Book& b, const Cursor& c) : book(b), cursor(c) { book.beginStep(cursor); }
  ~StepScope() { book.endStep(cursor); }
  Book& book;
  const Cursor& cursor;
};

}  // namespace

// Replaces the item at `at` by the line, cut into lines of the layout's width when it
// grew past it (the cells that no longer fit go to new lines below, never into the next
// line); the cursor follows its cell, which stands at `cell` of the new line.
void putLine(Book& book, Cursor& cursor, std::size_t at, const std::string& cells, bool ends, int cell,
             const EditOptions& options) {
  const int width = book.layout().cells;
  if (static_cast<int>(cells.size()) <= width) {
    book.splice(at, 1, {textLine(cells, ends)});
    cursor = {at, cell};
    return;
  }
  const std::vector<std::string> pieces = cutToFit(cells, width, options.wordWrap);
  std::vector<FlowItem> lines;
  for (std::size_t i = 0; i < pieces.size(); ++i) lines.push_back(textLine(pieces[i], i + 1 < pieces.size() || ends));
  // Each piece begins in the old line where the blanks dropped at its cut end.
  std::size_t start = 0, piece = 0;
  std::vector<std::size_t> starts;
  for (const std::string& p : pieces) {
    while (start < cells.size() && cells.compare(start, p.size(), p) != 0) ++start;
    starts.push_back(start);
    start += p.size();
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (static_cast<std::size_t>(cell) >= starts[i]) piece = i;
  }
  const int inPiece = std::min(static_cast<int>(static_cast<std::size_t>(cell) - starts[piece]),
                               static_cast<int>(pieces[piece].size()));
  book.splice(at, 1, std::move(lines));
  cursor = {at + piece, inPiece};
}

std::vector<std::string> cutToFit(const std::string& cells, int width, bool wordWrap) {
  if (wordWrap) return wrapCells(cells, width);
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < cells.size() || pieces.empty(); at += static_cast<std::size_t>(width)) {
    pieces.push_back(cells.substr(at, static_cast<std::size_t>(width)));
  }
  return pieces;
}

std::size_t textLineFrom(const Book& book, std::size_t from, int step) {
  const std::size_t size = book.size();
  if (step == 0) {
    if (from < size && book.item(from).kind == FlowKind::Line) return from;
    step = 1;
  }
  for (std::size_t at = from + static_cast<std::size_t>(step); at < size; at += static_cast<std::size_t>(step)) {
    if (book.item(at).kind == FlowKind::Line) return at;
  }
  return std::string::npos;
}

void clampCursor(const Book& book, Cursor& cursor) {
  if (cursor.item >= book.size()) cursor.item = book.size() - 1;
  std::size_t line = textLineFrom(book, cursor.item, 0);
  if (line == std::string::npos) line = textLineFrom(book, cursor.item, -1);
  if (line == std::string::npos) line = 0;
  cursor.item = line;
  cursor.cell = std::clamp(cursor.cell, 0, static_cast<int>(book.item(line).cells.size()));
}

bool putCells(Book& book, Cursor& cursor, const std::string& cells, const EditOptions& options) {
  if (cells.empty()) return false;
  clampCursor(book, cursor);
  StepScope scope(book, cursor);
  const FlowItem& line = book.item(cursor.item);
  std::string text = line.cells;
  const std::size_t at = static_cast<std::size_t>(cursor.cell);
  if (options.insert) text.insert(at, cells);
  else text.replace(at, std::min(cells.size(), text.size() - at), cells);
  putLine(book, cursor, cursor.item, text, line.ends, cursor.cell + static_cast<int>(cells.size()), options);
  return true;
}

bool putItems(Book& book, Cursor& cursor, const std::vector<FlowItem>& typed, const EditOptions& options) {
  if (typed.empty() || (typed.size() == 1 && typed[0].cells.empty())) return false;
  if (typed.size() == 1) return putCells(book, cursor, typed[0].cells, options);
  clampCursor(book, cursor);
  StepScope scope(book, cursor);
  const FlowItem line = book.item(cursor.item);
  const std::size_t at = static_cast<std::size_t>(cursor.cell);
  const std::string head = line.cells.substr(0, at), tail = line.cells.substr(at);
  // Lines between the first and the last are cut to the layout here, as putLine cuts those two.
  std::vector<FlowItem> middle;
  const int width = book.layout().cells;
  for (std::size_t i = 1; i < typed.size(); ++i) {
    const FlowItem& item = typed[i];
    if (i + 1 == typed.size() || item.kind != FlowKind::Line || static_cast<int>(item.cells.size()) <= width) {
      middle.push_back(item);
      continue;
    }
    for (const std::string& piece : cutToFit(item.cells, width, options.wordWrap)) middle.push_back(textLine(piece, true));
  }
  // The text's last line takes the rest of the cursor's line; the cursor stands between.
  FlowItem& last = middle.back();
  const int lastCell = last.kind == FlowKind::Line ? static_cast<int>(last.cells.size()) : 0;
  if (last.kind == FlowKind::Line) {
    last.cells += tail;
    last.ends = line.ends;
  } else {
    middle.push_back(textLine(tail, line.ends));
  }
  const std::size_t lastAt = cursor.item + middle.size();
  book.splice(cursor.item + 1, 0, middle);
  const std::size_t sizeBefore = book.size();
  putLine(book, cursor, cursor.item, head + typed[0].cells, true, 0, options);
  // The first line may have grown into several: the last one moved down as many.
  const std::size_t tailAt = lastAt + (book.size() - sizeBefore);
  const FlowItem tailLine = book.item(tailAt);
  putLine(book, cursor, tailAt, tailLine.cells, tailLine.ends, lastCell, options);
  return true;
}

bool deleteBefore(Book& book, Cursor& cursor, const EditOptions& options) {
  clampCursor(book, cursor);
  if (cursor.cell > 0) {
    StepScope scope(book, cursor);
    const FlowItem& line = book.item(cursor.item);
    std::string text = line.cells;
    text.erase(static_cast<std::size_t>(cursor.cell - 1), 1);
    putLine(book, cursor, cursor.item, text, line.ends, cursor.cell - 1, options);
    return true;
  }
  if (cursor.item == 0) return false;
  StepScope scope(book, cursor);
  const std::size_t before = cursor.item - 1;
  if (book.item(before).kind != FlowKind::Line) {
    // A page break above the line: the line goes back onto the page before.
    book.splice(before, 1, {});
    cursor = {before, 0};
    return true;
  }
  const FlowItem above = book.item(before), line = book.item(cursor.item);
  book.splice(cursor.item, 1, {});
  putLine(book, cursor, before, above.cells + line.cells, line.ends, static_cast<int>(above.cells.size()), options);
  return true;
}

bool deleteAt(Book& book, Cursor& cursor, const EditOptions& options) {
  clampCursor(book, cursor);
  const FlowItem line = book.item(cursor.item);
  if (cursor.cell < static_cast<int>(line.cells.size())) {
    StepScope scope(book, cursor);
    std::string text = line.cells;
    text.erase(static_cast<std::size_t>(cursor.cell), 1);
    putLine(book, cursor, cursor.item, text, line.ends, cursor.cell, options);
    return true;
  }
  const std::size_t next = cursor.item + 1;
  if (next >= book.size()) return false;
  StepScope scope(book, cursor);
  if (book.item(next).kind != FlowKind::Line) {
    book.splice(next, 1, {});
    return true;
  }
  const FlowItem below = book.item(next);
  book.splice(next, 1, {});
  putLine(book, cursor, cursor.item, line.cells + below.cells, below.ends, cursor.cell, options);
  return true;
}

bool splitLine(Book& book, Cursor& cursor) {
  clampCursor(book, cursor);
  StepScope scope(book, cursor);
  const FlowItem line = book.item(cursor.item);
  const std::size_t at = static_cast<std::size_t>(cursor.cell);
  book.splice(cursor.item, 1, {textLine(line.cells.substr(0, at), true), textLine(line.cells.substr(at), line.ends)});
  cursor = {cursor.item + 1, 0};
  return true;
}

bool cutLine(Book& book, Cursor& cursor, std::vector<FlowItem>& clip, bool append) {
  clampCursor(book, cursor);
  if (!append) clip.clear();
  StepScope scope(book, cursor);
  FlowItem line = book.item(cursor.item);
  const bool only = textLineFrom(book, cursor.item, 1) == std::string::npos &&
                    textLineFrom(book, cursor.item, -1) == std::string::npos;
  if (only) {
    if (line.cells.empty()) return false;
    book.splice(cursor.item, 1, {textLine("", line.ends)});
  } else {
    book.splice(cursor.item, 1, {});
  }
  line.ends = true;
  clip.push_back(line);
  cursor.cell = 0;
  clampCursor(book, cursor);
  return true;
}

bool pasteLines(Book& book, Cursor& cursor, const std::vector<FlowItem>& clip) {
  if (clip.empty()) return false;
  clampCursor(book, cursor);
  StepScope scope(book, cursor);
  book.splice(cursor.item, 0, clip);
  cursor = {cursor.item + clip.size(), 0};
  clampCursor(book, cursor);
  return true;
}
