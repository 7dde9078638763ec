// find/cell_search.h - a row of cells found in a book's lines, forward or backward.
//
// The lines run on as one flow of cells: every text line is followed by one blank cell
// for its line end (braille lines end between words), and page lines are passed over, so
// that a match may run over a line end but never holds a cell of a page line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pagefile/word_wrap.h"  // BlankCell, the blank cell, as a line end counts

// The lines of cells searched: an editor's book or a file read by a tool.
class CellLines {
 public:
  virtual ~CellLines() = default;
  virtual std::size_t lineCount() const = 0;
  // The code characters of the line, without its line end.
  virtual std::string_view cells(std::size_t line) const = 0;
  virtual bool isPageLine(std::size_t line) const = 0;
};

// A place in the flow: a line (0-based, never a page line) and a cell of it; cell equal to
// the line's length is the blank of its line end.
struct CellPlace {
  std::size_t line = 0;
  std::size_t cell = 0;
  friend bool operator==(const CellPlace&, const CellPlace&) = default;
  friend auto operator<=>(const CellPlace&, const CellPlace&) = default;
};

struct CellMatch {
  CellPlace start;  // the first cell
  CellPlace end;    // the place just behind the last cell
};

enum class SearchDirection { Forward, Backward };


// The first match that starts after from (Forward) or before it (Backward). With wrap the
// search goes on from the other end of the book up to from itself; wrapped tells whether
// it did to find the match. An empty pattern finds nothing.
std::optional<CellMatch> findCells(const CellLines& lines, std::string_view pattern, CellPlace from,
                                   SearchDirection direction, bool wrap, bool* wrapped = nullptr);

// The first match that starts at from or after it, without wrapping.
std::optional<CellMatch> findCellsFrom(const CellLines& lines, std::string_view pattern, CellPlace from);

// Every match from the start of the book, each search going on behind the one before
// (matches do not overlap).
std::vector<CellMatch> findAllCells(const CellLines& lines, std::string_view pattern);

// The cells of one line that a range of the flow covers, [from, to); to may be the line's
// length + 1 when the range takes in its line end.
struct LineSpan {
  std::size_t line = 0;
  std::size_t from = 0;
  std::size_t to = 0;
  friend bool operator==(const LineSpan&, const LineSpan&) = default;
};

// The range [from, to) of the flow line by line (page lines passed over; a line the range
// only touches at its end gives nothing).
std::vector<LineSpan> spansOf(const CellLines& lines, CellPlace from, CellPlace to);

// The spans of the matches that show on lines [firstLine, endLine): matches that begin
// before firstLine and run into it included, each match found after the one before.
std::vector<LineSpan> matchSpans(const CellLines& lines, std::string_view pattern, std::size_t firstLine,
                                 std::size_t endLine);

// The cells of the range [from, to) as pieces of lines: a new piece after every line end
// the range takes in, page lines passed over. A block copied is pasted from these.
std::vector<std::string> cellsBetween(const CellLines& lines, CellPlace from, CellPlace to);

// The first place of the flow, or none when the book has no text line.
std::optional<CellPlace> firstPlace(const CellLines& lines);
// The place after (or before) place, none at the end (or start) of the book.
std::optional<CellPlace> nextPlace(const CellLines& lines, CellPlace place);
std::optional<CellPlace> previousPlace(const CellLines& lines, CellPlace place);
