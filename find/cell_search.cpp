// find/cell_search.cpp - walking the flow of cells and matching a row of cells in it.
#include "find/cell_search.h"

#include <algorithm>

namespace {

bool isTextLine(const CellLines& lines, std::size_t line) {
  return line < lines.lineCount() && !lines.isPageLine(line);
}

char cellAt(const CellLines& lines, CellPlace place) {
  const std::string_view cells = lines.cells(place.line);
  return place.cell < cells.size() ? cells[place.cell] : BlankCell;
}

std::optional<std::size_t> nextTextLine(const CellLines& lines, std::size_t line) {
  for (std::size_t at = line; at < lines.lineCount(); ++at) {
    if (!lines.isPageLine(at)) return at;
  }
  return std::nullopt;
}

std::optional<std::size_t> previousTextLine(const CellLines& lines, std::size_t line) {
  for (std::size_t at = line; at-- > 0;) {
    if (!lines.isPageLine(at)) return at;
  }
  return std::nullopt;
}

// The first place at or after place; a place on a page line or past a line's end moves on.
std::optional<CellPlace> placeAtOrAfter(const CellLines& lines, CellPlace place) {
  if (isTextLine(lines, place.line) && place.cell <= lines.cells(place.line).size()) return place;
  const auto line = nextTextLine(lines, place.line + (isTextLine(lines, place.line) ? 1 : 0));
  if (!line) return std::nullopt;
  return CellPlace{*line, 0};
}

std::optional<CellPlace> placeAtOrBefore(const CellLines& lines, CellPlace place) {
  if (isTextLine(lines, place.line)) {
    const std::size_t length = lines.cells(place.line).size();
    return CellPlace{place.line, place.cell < length ? place.cell : length};
  }
  const auto line = previousTextLine(lines, place.line < lines.lineCount() ? place.line : lines.lineCount());
  if (!line) return std::nullopt;
  return CellPlace{*line, lines.cells(*line).size()};
}

std::optional<CellPlace> matchEnd(const CellLines& lines, std::string_view pattern, CellPlace start) {
  CellPlace place = start;
  for (std::size_t i = 0;; ++i) {
    if (cellAt(lines, place) != pattern[i]) return std::nullopt;
    if (i + 1 == pattern.size()) return CellPlace{place.line, place.cell + 1};
    const auto next = nextPlace(lines, place);
    if (!next) return std::nullopt;
    place = *next;
  }
}

// Forward from start (included) up to limit (included; none for the end of the book).
std::optional<CellMatch> scanForward(const CellLines& lines, std::string_view pattern, CellPlace start,
                                     std::optional<CellPlace> limit) {
  const char first = pattern.front();
  for (std::size_t line = start.line; line < lines.lineCount(); ++line) {
    if (lines.isPageLine(line)) continue;
    const std::string_view cells = lines.cells(line);
    const std::size_t from = line == start.line ? start.cell : 0;
    std::size_t last = cells.size();
    if (limit && line == limit->line) last = limit->cell < last ? limit->cell : last;
    for (std::size_t cell = from; cell <= last; ++cell) {
      const char here = cell < cells.size() ? cells[cell] : BlankCell;
      if (here != first) continue;
      if (const auto end = matchEnd(lines, pattern, {line, cell})) return CellMatch{{line, cell}, *end};
    }
    if (limit && line >= limit->line) break;
  }
  return std::nullopt;
}

// Backward from start (included) down to limit (included; none for the start of the book).
std::optional<CellMatch> scanBackward(const CellLines& lines, std::string_view pattern, CellPlace start,
                                      std::optional<CellPlace> limit) {
  const char first = pattern.front();
  for (std::size_t line = start.line + 1; line-- > 0;) {
    if (lines.isPageLine(line)) continue;
    const std::string_view cells = lines.cells(line);
    const std::size_t from = line == start.line ? start.cell : cells.size();
    const std::size_t last = limit && line == limit->line ? limit->cell : 0;
    for (std::size_t cell = from + 1; cell-- > last;) {
      const char here = cell < cells.size() ? cells[cell] : BlankCell;
      if (here != first) continue;
      if (const auto end = matchEnd(lines, pattern, {line, cell})) return CellMatch{{line, cell}, *end};
    }
    if (limit && line <= limit->line) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<CellPlace> firstPlace(const CellLines& lines) {
  const auto line = nextTextLine(lines, 0);
  if (!line) return std::nullopt;
  return CellPlace{*line, 0};
}

std::optional<CellPlace> nextPlace(const CellLines& lines, CellPlace place) {
  if (place.cell < lines.cells(place.line).size()) return CellPlace{place.line, place.cell + 1};
  const auto line = nextTextLine(lines, place.line + 1);
  if (!line) return std::nullopt;
  return CellPlace{*line, 0};
}

std::optional<CellPlace> previousPlace(const CellLines& lines, CellPlace place) {
  if (place.cell > 0) return CellPlace{place.line, place.cell - 1};
  const auto line = previousTextLine(lines, place.line);
  if (!line) return std::nullopt;
  return CellPlace{*line, lines.cells(*line).size()};
}

std::optional<CellMatch> findCellsFrom(const CellLines& lines, std::string_view pattern, CellPlace from) {
  if (pattern.empty()) return std::nullopt;
  const auto start = placeAtOrAfter(lines, from);
  if (!start) return std::nullopt;
  return scanForward(lines, pattern, *start, std::nullopt);
}

std::optional<CellMatch> findCells(const CellLines& lines, std::string_view pattern, CellPlace from,
                                   SearchDirection direction, bool wrap, bool* wrapped) {
  if (wrapped != nullptr) *wrapped = false;
  if (pattern.empty()) return std::nullopt;
  const bool forward = direction == SearchDirection::Forward;
  // The place itself is where the search ends after a wrap, never where it begins.
  const auto here = forward ? placeAtOrAfter(lines, from) : placeAtOrBefore(lines, from);
  std::optional<CellPlace> start = here;
  if (here && *here == from) start = forward ? nextPlace(lines, *here) : previousPlace(lines, *here);
  if (start) {
    const auto found = forward ? scanForward(lines, pattern, *start, std::nullopt)
                               : scanBackward(lines, pattern, *start, std::nullopt);
    if (found || !wrap) return found;
  }
  if (!wrap) return std::nullopt;
  std::optional<CellMatch> found;
  if (forward) {
    const auto first = firstPlace(lines);
    if (first) found = scanForward(lines, pattern, *first, here ? here : std::nullopt);
  } else {
    const auto last = placeAtOrBefore(lines, {lines.lineCount(), 0});
    if (last) found = scanBackward(lines, pattern, *last, here ? here : std::nullopt);
  }
  if (found && wrapped != nullptr) *wrapped = true;
  return found;
}

std::vector<CellMatch> findAllCells(const CellLines& lines, std::string_view pattern) {
  std::vector<CellMatch> matches;
  if (pattern.empty()) return matches;
  std::optional<CellPlace> from = firstPlace(lines);
  while (from) {
    const auto found = scanForward(lines, pattern, *from, std::nullopt);
    if (!found) break;
    matches.push_back(*found);
    from = placeAtOrAfter(lines, found->end);
  }
  return matches;
}

std::vector<LineSpan> spansOf(const CellLines& lines, CellPlace from, CellPlace to) {
  std::vector<LineSpan> spans;
  for (std::size_t line = from.line; line <= to.line && line < lines.lineCount(); ++line) {
    if (lines.isPageLine(line)) continue;
    const std::size_t length = lines.cells(line).size();
    const std::size_t start = line == from.line ? from.cell : 0;
    const std::size_t end = line == to.line ? std::min(to.cell, length + 1) : length + 1;
    if (start < end) spans.push_back({line, start, end});
  }
  return spans;
}

std::vector<LineSpan> matchSpans(const CellLines& lines, std::string_view pattern, std::size_t firstLine,
                                 std::size_t endLine) {
  std::vector<LineSpan> spans;
  if (pattern.empty()) return spans;
  // A match that shows on firstLine begins at most pattern.size() - 1 places before it.
  std::optional<CellPlace> from = placeAtOrAfter(lines, {firstLine, 0});
  if (!from) return spans;
  for (std::size_t back = 1; back < pattern.size(); ++back) {
    const auto before = previousPlace(lines, *from);
    if (!before) break;
    from = before;
  }
  while (from) {
    const auto found = scanForward(lines, pattern, *from, std::nullopt);
    if (!found || found->start.line >= endLine) break;
    for (const LineSpan& span : spansOf(lines, found->start, found->end)) {
      if (span.line >= firstLine && span.line < endLine) spans.push_back(span);
    }
    from = placeAtOrAfter(lines, found->end);
  }
  return spans;
}

std::vector<std::string> cellsBetween(const CellLines& lines, CellPlace from, CellPlace to) {
  std::vector<std::string> pieces;
  if (!(from < to)) return pieces;
  pieces.emplace_back();
  for (const LineSpan& span : spansOf(lines, from, to)) {
    const std::string_view cells = lines.cells(span.line);
    pieces.back().append(cells.substr(span.from, std::min(span.to, cells.size()) - span.from));
    if (span.to > cells.size()) pieces.emplace_back();  // the range took in the line end
  }
  return pieces;
}
