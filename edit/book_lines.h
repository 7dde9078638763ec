// edit/book_lines.h - the editor's book as the lines the cell search walks: one line an
// item, page breaks passed over as page lines are. A CellPlace's line is the item of a
// Cursor, its cell the cursor's cell.
#pragma once

#include "edit/book.h"
#include "find/cell_search.h"

class BookLines : public CellLines {
 public:
  explicit BookLines(const Book& book) : book_(book) {}
  std::size_t lineCount() const override { return book_.size(); }
  std::string_view cells(std::size_t line) const override { return book_.item(line).cells; }
  bool isPageLine(std::size_t line) const override { return book_.item(line).kind != FlowKind::Line; }

 private:
  const Book& book_;
};

inline CellPlace placeOf(const Cursor& cursor) { return {cursor.item, static_cast<std::size_t>(cursor.cell)}; }
inline Cursor cursorAt(const CellPlace& place) { return {place.line, static_cast<int>(place.cell)}; }
