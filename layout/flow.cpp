// layout/flow.cpp - body lines to flow items, flow items to pages.
#include "layout/flow.h"

#include <cstring>

#include "pagefile/base_format.h"
#include "pagefile/page_line.h"
#include "pagefile/word_wrap.h"
#include "platform/text_stream.h"

namespace {

constexpr int ReadSize = 1024;
const std::string FillerLine(FillerLineText, sizeof FillerLineText - 2);  // without its line end

bool isPageLineText(const std::string& line) { return isPageLine(line.data(), line.size()); }

// A full page whose last lines are filler lines was ended early by a page break; a page
// of nothing but filler lines is a blank page.
void readPage(BaseBody& in, std::size_t start, bool dropPageLine, bool take, std::vector<FlowItem>& items) {
  const std::size_t size = in.text.size();
  const std::size_t lines = static_cast<std::size_t>(in.linesPerPage);
  const std::size_t end = start + lines < size ? start + lines : size;
  const std::size_t first = dropPageLine ? start + 1 : start;
  const bool full = end - start == lines && !(in.lastLineOpen && end == size);
  std::size_t textEnd = end;
  if (full) {
    while (textEnd > first && in.text[textEnd - 1] == FillerLine) --textEnd;
  }
  const bool endedEarly = full && textEnd < end;
  if (endedEarly && textEnd == first) {
    items.push_back({FlowKind::BlankPage, "", true});
    return;
  }
  for (std::size_t at = first; at < textEnd; ++at) {
    const bool ends = !(in.lastLineOpen && at + 1 == size);
    if (take) items.push_back({FlowKind::Line, std::move(in.text[at]), ends, at});
    else items.push_back({FlowKind::Line, in.text[at], ends, at});
  }
  if (endedEarly) items.push_back({FlowKind::PageBreak, "", true});
}

}  // namespace

bool readBaseBody(TextStream& file, BaseBody& in) {
  char buf[ReadSize];
  std::string line;
  int size = 0;
  while ((size = file.readLine(buf, ReadSize)) > 0) {
    const bool ends = buf[size - 1] == '\n';
    line.append(buf, static_cast<std::size_t>(ends ? size - 1 : size));
    if (!ends) continue;
    in.text.push_back(line);
    line.clear();
  }
  if (!line.empty()) {
    in.text.push_back(line);
    in.lastLineOpen = true;
  }
  return !file.hasError();
}

bool hasPageLines(const BaseBody& in) {
  if (in.linesPerPage < 2 || in.text.empty()) return false;
  for (std::size_t at = 0; at < in.text.size(); at += static_cast<std::size_t>(in.linesPerPage)) {
    if (!isPageLineText(in.text[at])) return false;
  }
  return true;
}

namespace {

std::vector<FlowItem> flowItems(BaseBody& in, bool dropPageLines, bool take) {
  std::vector<FlowItem> items;
  if (in.linesPerPage < 1) return items;
  items.reserve(in.text.size());
  for (std::size_t start = 0; start < in.text.size(); start += static_cast<std::size_t>(in.linesPerPage)) {
    readPage(in, start, dropPageLines, take, items);
  }
  return items;
}

}  // namespace

std::vector<FlowItem> readFlowItems(const BaseBody& in, bool dropPageLines) {
  return flowItems(const_cast<BaseBody&>(in), dropPageLines, false);  // copies: the body stays as it was
}

std::vector<FlowItem> takeFlowItems(BaseBody& in, bool dropPageLines) {
  std::vector<FlowItem> items = flowItems(in, dropPageLines, true);
  in.text.clear();
  in.text.shrink_to_fit();
  return items;
}

std::string firstPageLine(const BaseBody& in) { return in.text.empty() ? std::string() : in.text[0]; }

bool pageLinesNumbered(const BaseBody& in) {
  if (in.linesPerPage < 1) return false;
  for (std::size_t at = 0; at < in.text.size(); at += static_cast<std::size_t>(in.linesPerPage)) {
    const std::string& line = in.text[at];
    const std::size_t sign = line.find('#');  // the number sign; the cells behind it are digits
    if (sign == std::string::npos || sign + 1 == line.size()) return false;
  }
  return !in.text.empty();
}

namespace {

PagePlace startOf(const FlowLayout& layout) {
  PagePlace place;
  place.cellsPerLine = static_cast<std::int16_t>(layout.cells);
  place.linesPerPage = static_cast<std::int16_t>(layout.lines);
  return place;
}

CellWriterOptions optionsOf(const FlowLayout& layout) {
  CellWriterOptions options;
  options.pageLines = layout.pageLines;
  options.numberedPageLines = layout.numbers;
  return options;  // the writer's own wrap would read lines back: wrapCells cuts them first
}

}  // namespace

PageWriter::PageWriter(const FlowLayout& layout, bool gather, bool origins)
    : layout_(layout),
      trackOrigins_(origins),
      text_(gather),
      place_(startOf(layout)),
      writer_(text_, place_, optionsOf(layout)) {}

std::size_t PageWriter::line(const FlowItem& item) {
  if (static_cast<int>(item.cells.size()) <= layout_.cells) {
    piece(item, item.cells, 0, item.ends);
    return 1;
  }
  const std::vector<std::string> pieces = wrapCells(item.cells, layout_.cells);
  std::size_t cell = 0;  // where the piece stands in the line (blanks at a cut dropped)
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    while (cell < item.cells.size() && item.cells.compare(cell, pieces[i].size(), pieces[i]) != 0) ++cell;
    piece(item, pieces[i], cell, i + 1 < pieces.size() || item.ends);
    cell += pieces[i].size();
  }
  return pieces.size();
}

void PageWriter::piece(const FlowItem& item, const std::string& cells, std::size_t cell, bool ends) {
  writePageLineIfDue();
  noteOrigin(item, cell);
  writer_.copyCells(cells.data(), cells.size());
  if (ends) writer_.endLine();
  else open_ = true;
}

long PageWriter::linesWritten() const {
  const PagePlace& at = writer_.place();
  return static_cast<long>(at.page) * layout_.lines + at.line;
}

void PageWriter::noteOrigin(const FlowItem& item, std::size_t cell) {
  if (!trackOrigins_) return;
  origins_.resize(static_cast<std::size_t>(linesWritten()) + 1);
  origins_.back() = {true, item.from, cell};
}

void PageWriter::pageBreak() {
  if (writer_.place().line != 0) writer_.fillPage();
}

void PageWriter::blankPage() {
  pageBreak();
  writePageLineIfDue();
  writer_.fillPage();
}

void PageWriter::item(const FlowItem& item, std::vector<FlowPlace>* places) {
  // A line's place is where its cells go: behind the page line that is due first.
  const long page = writer_.place().page;
  const int line = writer_.place().line;
  const bool pageLineFirst = layout_.pageLines && line == 0 && item.kind != FlowKind::PageBreak;
  if (places != nullptr) places->push_back({page, pageLineFirst ? 1 : line});
  switch (item.kind) {
    case FlowKind::Line: this->line(item); break;
    case FlowKind::PageBreak: pageBreak(); break;
    case FlowKind::BlankPage:
      if (places != nullptr && line != 0) places->back() = {page + 1, layout_.pageLines ? 1 : 0};
      blankPage();
      break;
  }
}

long PageWriter::pageCount() const {
  const long lines = linesWritten() + (open_ ? 1 : 0);
  const long pages = (lines + layout_.lines - 1) / layout_.lines;
  return pages < 1 ? 1 : pages;
}

// A page of one line has no line 1 for the cells behind its page line: they begin the next
// page, so there the page line is written as a line of its own.
void PageWriter::writePageLineIfDue() {
  if (!writer_.pageLineDue()) return;
  if (layout_.lines >= 2 && (layout_.numbers || layout_.pageLineText.empty())) {
    writer_.writePageLine();
    return;
  }
  std::string text = layout_.pageLineText;
  if (layout_.numbers || text.empty()) {
    char formatted[PageLineSize];
    formatPageLine(formatted, writer_.place().page + 1L, layout_.cells, layout_.numbers);
    text.assign(formatted, std::strlen(formatted) - 1);  // without its line end
  }
  writer_.copyCells(text.data(), text.size());
  writer_.endLine();
}

std::vector<std::string> wrapCells(const std::string& line, int cells) {
  std::vector<std::string> pieces;
  std::string current;
  bool begunByWrap = false;
  for (const char code : line) {
    if (dropsAfterWrap(code, static_cast<int>(current.size()), begunByWrap)) continue;
    if (static_cast<int>(current.size()) < cells) {
      current += code;
      continue;
    }
    const WrapDecision decision = decideWrap(current.data(), cells, code);
    std::string carried = current.substr(static_cast<std::size_t>(cells - decision.carried));
    current.resize(static_cast<std::size_t>(cells - decision.carried));
    pieces.push_back(current);
    current = carried;
    begunByWrap = true;
    if (!decision.dropCell) current += code;
  }
  // Blanks dropped at a cut leave no empty line behind; an empty line of the input stays.
  if (!(begunByWrap && current.empty())) pieces.push_back(current);
  return pieces;
}
