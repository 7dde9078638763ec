// edit/find_keys.cpp - the cell search of find/ on the editor's book, replacing through
// the book's steps, and blocks cut, copied and pasted as cells.
#include "edit/find_keys.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "edit/book_lines.h"
#include "edit/core_calls.h"
#include "edit/messages.h"

namespace {

struct FindState {
  std::string pattern;               // the cells last searched for
  std::optional<Cursor> mark;        // where the block begins
  std::vector<std::string> block;    // the block last cut or copied, as pieces of lines
  bool clipIsBlock = false;          // Ctrl-U pastes the block (else the lines Ctrl-K cut)
  // A replacement under way.
  std::string replacement;
  Cursor next;                       // where the search for the next match begins
  long replaced = 0;
};

using State = std::shared_ptr<FindState>;

std::string formatCount(const char* sjisFormat, long count) {
  char text[128];
  std::snprintf(text, sizeof text, sjisFormat, count);
  return text;
}

void sayProblem(Editor& e, SearchTextProblem problem) {
  e.sayText(problem == SearchTextProblem::Empty ? MsgFindEmpty
            : problem == SearchTextProblem::TooLong ? MsgFindTooLong
            : problem == SearchTextProblem::NoCells ? MsgFindNoCells
                                                    : MsgFindNotCells);
}

void findNext(Editor& e, FindState& s, SearchDirection direction) {
  const BookLines lines(e.book);
  bool wrapped = false;
  const auto found = findCells(lines, s.pattern, placeOf(e.cursor), direction, true, &wrapped);
  if (!found) {
    e.sayText(MsgFindNone);
    return;
  }
  e.cursor = cursorAt(found->start);
  if (wrapped) e.sayText(direction == SearchDirection::Forward ? MsgFindWrappedTop : MsgFindWrappedEnd);
}

void askPattern(Editor& e, const char* question, const State& s, std::function<void(Editor&)> then) {
  e.ask(question, [s, then](Editor& ed, const std::string* answer) {
    if (answer == nullptr) return;
    const SearchCells cells = cellsOfSearchText(*answer);
    if (cells.problem != SearchTextProblem::None) {
      sayProblem(ed, cells.problem);
      return;
    }
    s->pattern = cells.cells;
    then(ed);
  });
}

// Where [from, to) of the flow lies in items: the first item and cell, the item and cell
// behind the range; none when a page break lies inside it.
struct ItemRange {
  std::size_t firstItem, firstCell, lastItem, endCell;
};

std::optional<ItemRange> itemRange(const Book& book, CellPlace from, CellPlace to) {
  std::size_t lastItem = to.line;
  std::size_t endCell = to.cell;
  if (to.cell > book.item(to.line).cells.size()) {
    // The range took in the line end: the line joins the next one.
    const std::size_t next = to.line + 1;
    if (next < book.size() && book.item(next).kind == FlowKind::Line) {
      lastItem = next;
      endCell = 0;
    } else if (next < book.size()) {
      return std::nullopt;
    } else {
      endCell = book.item(to.line).cells.size();
    }
  }
  for (std::size_t at = from.line; at <= lastItem; ++at) {
    if (book.item(at).kind != FlowKind::Line) return std::nullopt;
  }
  return ItemRange{from.line, from.cell, lastItem, endCell};
}

// Puts text in place of item `at` as typed cells go in (edit_ops' putLine); the cursor
// goes to cell `offset` of the text. Returns how many lines it took.
std::size_t putFitted(Editor& e, std::size_t at, const std::string& text, bool ends, std::size_t offset) {
  const std::size_t before = e.book.size();
  putLine(e.book, e.cursor, at, text, ends, static_cast<int>(offset), e.options);
  return e.book.size() - before + 1;
}

// Puts cells in place of [from, to), the lines of the range joined into one; the cursor
// ends behind the cells put in. With fit the line is cut to the layout at once, otherwise
// it may stay too long until fitLines. False when a page break lies inside the range
// (nothing changes then).
bool replaceRange(Editor& e, CellPlace from, CellPlace to, const std::string& cells, bool fit = true) {
  const auto range = itemRange(e.book, from, to);
  if (!range) return false;
  const FlowItem first = e.book.item(range->firstItem);
  const FlowItem last = e.book.item(range->lastItem);
  const std::string text = first.cells.substr(0, range->firstCell) + cells + last.cells.substr(range->endCell);
  const std::size_t offset = range->firstCell + cells.size();
  FlowItem joined = first;  // the first line's origin stays with the joined line
  joined.cells = text;
  joined.ends = last.ends;
  e.book.splice(range->firstItem, range->lastItem - range->firstItem + 1, {joined});
  if (fit) {
    putFitted(e, range->firstItem, text, last.ends, offset);
  } else {
    e.cursor = {range->firstItem, static_cast<int>(offset)};
  }
  return true;
}

// Cuts the lines at the items given (in the order of the book) to the layout, from the
// last, so that the items before keep their places; the cursor stays on its cell.
void fitLines(Editor& e, const std::vector<std::size_t>& touched) {
  const Cursor cursor = e.cursor;
  Cursor after = cursor;
  for (auto it = touched.rbegin(); it != touched.rend(); ++it) {
    const FlowItem line = e.book.item(*it);
    if (static_cast<int>(line.cells.size()) <= e.book.layout().cells) continue;
    const std::size_t taken = putFitted(e, *it, line.cells, line.ends, *it == cursor.item ? cursor.cell : 0);
    if (*it == cursor.item) after = e.cursor;
    else if (*it < cursor.item) after.item += taken - 1;
  }
  e.cursor = after;
}

void finishReplacing(Editor& e, FindState& s) {
  e.sayText(s.replaced == 0 ? std::string(MsgFindNone) : formatCount(MsgFindReplaced, s.replaced));
}

void askReplace(Editor& e, const State& s);

// Replaces every match from match on, in one step; returns how many. The lines are cut to
// the layout only at the end, so that no cut runs through a match still to come.
long replaceRest(Editor& e, FindState& s, CellMatch match) {
  long count = 0;
  std::vector<std::size_t> touched;
  e.book.beginStep(e.cursor);
  for (std::optional<CellMatch> at = match; at;) {
    if (replaceRange(e, at->start, at->end, s.replacement, false)) {
      ++count;
      if (touched.empty() || touched.back() != at->start.line) touched.push_back(at->start.line);
      at = findCellsFrom(BookLines(e.book), s.pattern, placeOf(e.cursor));
    } else {
      at = findCellsFrom(BookLines(e.book), s.pattern, at->end);
    }
  }
  fitLines(e, touched);
  e.book.endStep(e.cursor);
  return count;
}

void askReplace(Editor& e, const State& s) {
  const auto match = findCellsFrom(BookLines(e.book), s->pattern, placeOf(s->next));
  if (!match) {
    finishReplacing(e, *s);
    return;
  }
  e.cursor = cursorAt(match->start);
  e.askKey(MsgFindAskEach, "ynaq", [s, m = *match](Editor& ed, char key) {
    if (key == 'y') {
      ed.book.beginStep(ed.cursor);
      const bool done = replaceRange(ed, m.start, m.end, s->replacement);
      ed.book.endStep(ed.cursor);
      if (done) ++s->replaced;
      s->next = done ? ed.cursor : cursorAt(m.end);
      askReplace(ed, s);
    } else if (key == 'n') {
      s->next = cursorAt(m.end);
      askReplace(ed, s);
    } else if (key == 'a') {
      s->replaced += replaceRest(ed, *s, m);
      finishReplacing(ed, *s);
    } else {
      finishReplacing(ed, *s);
    }
  });
}

void replace(Editor& e, const State& s) {
  askPattern(e, MsgFindAskReplace, s, [s](Editor& ed) {
    ed.ask(MsgFindAskReplacement, [s](Editor& ed2, const std::string* answer) {
      if (answer == nullptr) return;
      s->replacement.clear();
      if (!answer->empty()) {
        const SearchCells cells = cellsOfSearchText(*answer);
        if (cells.problem != SearchTextProblem::None) {
          sayProblem(ed2, cells.problem);
          return;
        }
        s->replacement = cells.cells;
      }
      s->replaced = 0;
      s->next = ed2.cursor;
      askReplace(ed2, s);
    });
  });
}

// The mark where it can stand now: an undo or a cut may have taken its line or cells.
Cursor markIn(const Book& book, const FindState& s) {
  Cursor mark = *s.mark;
  clampCursor(book, mark);
  return mark;
}

// The block from the mark to the cursor, in the order of the book.
std::pair<CellPlace, CellPlace> blockRange(const Editor& e, const FindState& s) {
  const CellPlace a = placeOf(markIn(e.book, s)), b = placeOf(e.cursor);
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

bool hasBlock(const Editor& e, const FindState& s) {
  if (!s.mark) return false;
  const auto [from, to] = blockRange(e, s);
  return from < to;
}

void copyBlock(Editor& e, FindState& s) {
  if (!hasBlock(e, s)) {
    e.sayText(MsgFindNoBlock);
    return;
  }
  const auto [from, to] = blockRange(e, s);
  s.block = cellsBetween(BookLines(e.book), from, to);
  s.clipIsBlock = true;
  s.mark.reset();
  e.sayText(MsgFindCopied);
}

void cutBlock(Editor& e, FindState& s) {
  const auto [from, to] = blockRange(e, s);
  std::vector<std::string> cells = cellsBetween(BookLines(e.book), from, to);
  e.book.beginStep(e.cursor);
  const bool cut = replaceRange(e, from, to, "");
  e.book.endStep(e.cursor);
  if (!cut) {
    e.sayText(MsgFindBlockOverBreak);
    return;
  }
  s.block = std::move(cells);
  s.clipIsBlock = true;
  s.mark.reset();
  e.sayText(MsgFindBlockCut);
}

void pasteBlock(Editor& e, const FindState& s) {
  std::vector<FlowItem> items;
  for (const std::string& piece : s.block) items.push_back({FlowKind::Line, piece, true});
  EditOptions options = e.options;
  options.insert = true;  // a block goes in before the cursor's cell, in either mode
  putItems(e.book, e.cursor, items, options);
}

Action previousBinding(const Editor& e, const std::string& key) {
  for (const Binding& b : e.bindings()) {
    if (b.key == key) return b.run;
  }
  return nullptr;
}

}  // namespace

void bindFindKeys(Editor& editor) {
  const State s = std::make_shared<FindState>();
  editor.bind("C-f", "Ctrl-F", MsgKeyFind, [s](Editor& e) {
    askPattern(e, MsgFindAskPattern, s, [s](Editor& ed) { findNext(ed, *s, SearchDirection::Forward); });
  });
  auto again = [s](SearchDirection direction) {
    return [s, direction](Editor& e) {
      if (s->pattern.empty()) {
        askPattern(e, MsgFindAskPattern, s, [s, direction](Editor& ed) { findNext(ed, *s, direction); });
        return;
      }
      findNext(e, *s, direction);
    };
  };
  editor.bind("C-n", "Ctrl-N Ctrl-P", MsgKeyFindAgain, again(SearchDirection::Forward));
  editor.bind("C-p", "", "", again(SearchDirection::Backward));
  editor.bind("C-r", "Ctrl-R", MsgKeyReplace, [s](Editor& e) { replace(e, s); });
  editor.bind("C-b", "Ctrl-B", MsgKeyBlock, [s](Editor& e) {
    s->mark = e.cursor;
    e.sayText(MsgFindBlockStart);
  });
  editor.bind("M-c", "Alt-C", MsgKeyCopy, [s](Editor& e) { copyBlock(e, *s); });
  const Action cutLines = previousBinding(editor, "C-k");
  editor.bind("C-k", "Ctrl-K", MsgKeyCutBlock, [s, cutLines](Editor& e) {
    if (hasBlock(e, *s)) {
      cutBlock(e, *s);
      return;
    }
    s->mark.reset();
    s->clipIsBlock = false;
    if (cutLines) cutLines(e);
  });
  const Action pasteLines = previousBinding(editor, "C-u");
  editor.bind("C-u", "Ctrl-U", MsgKeyPasteBlock, [s, pasteLines](Editor& e) {
    if (s->clipIsBlock) {
      pasteBlock(e, *s);
      return;
    }
    if (pasteLines) pasteLines(e);
  });
  editor.marks.push_back([s](const Editor& e, long page) {
    std::vector<Span> spans;
    const std::size_t first = e.book.firstItemFrom(page);
    const std::size_t end = e.book.firstItemFrom(page + 1);
    const BookLines lines(e.book);
    auto add = [&](const LineSpan& span) {
      const std::size_t length = e.book.item(span.line).cells.size();
      const std::size_t to = std::min(span.to, length);
      if (span.line >= first && span.line < end && span.from < to) {
        spans.push_back({span.line, static_cast<int>(span.from), static_cast<int>(to)});
      }
    };
    for (const LineSpan& span : matchSpans(lines, s->pattern, first, end)) add(span);
    if (hasBlock(e, *s)) {
      const auto [from, to] = blockRange(e, *s);
      for (const LineSpan& span : spansOf(lines, from, to)) add(span);
    }
    return spans;
  });
}
