// edit/edit_ops.h - what a key does to the book: cells typed, deleted, lines split,
// joined, cut and pasted. Each call is one undoable step; it returns false when it
// changed nothing.
#pragma once

#include <string>
#include <vector>

#include "edit/book.h"

struct EditOptions {
  bool insert = true;     // typed cells go in before the cursor's cell; else over it
  bool wordWrap = false;  // a line grown too long wraps behind its last blank, else at its last cell
};

// The code characters of cells typed at the cursor (a chord: one cell).
bool putCells(Book& book, Cursor& cursor, const std::string& cells, const EditOptions& options);
// Translated text at the cursor: its first line joins the cursor's line, the others
// (and page breaks) go in behind it, the rest of the cursor's line behind the last.
bool putItems(Book& book, Cursor& cursor, const std::vector<FlowItem>& typed, const EditOptions& options);
// Backspace: the cell before the cursor; at a line's start the line joins the one above.
bool deleteBefore(Book& book, Cursor& cursor, const EditOptions& options);
// Delete: the cell under the cursor; at a line's end the next line (or page break) joins.
bool deleteAt(Book& book, Cursor& cursor, const EditOptions& options);
// Enter: the line ends before the cursor's cell; the rest becomes the next line.
bool splitLine(Book& book, Cursor& cursor);
// Ctrl-K: the cursor's line is cut (appended to clip when append); an only line is emptied.
bool cutLine(Book& book, Cursor& cursor, std::vector<FlowItem>& clip, bool append);
// Ctrl-U: the clip's lines go in before the cursor's line.
bool pasteLines(Book& book, Cursor& cursor, const std::vector<FlowItem>& clip);

// Lines the cursor can stand on: the next text line from `from` in the direction step
// (+1 or -1), or from itself when it is one and step is 0; npos when there is none.
std::size_t textLineFrom(const Book& book, std::size_t from, int step);
// The cursor kept on a text line and within its cells.
void clampCursor(const Book& book, Cursor& cursor);

// Replaces the item at `at` by a line of cells (no step of its own), cut into lines of the
// layout's width when it is longer: the cells that no longer fit go to new lines below,
// never into the next line. The cursor goes to cell `cell` of the line, where it lands.
void putLine(Book& book, Cursor& cursor, std::size_t at, const std::string& cells, bool ends, int cell,
             const EditOptions& options);

// The pieces a too-long line is cut into, and where a cell of it lands.
std::vector<std::string> cutToFit(const std::string& cells, int width, bool wordWrap);
