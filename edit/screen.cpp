// edit/screen.cpp - header row, the cursor's page, extra rows and the message row.
#include "edit/screen.h"

#include <algorithm>
#include <cstdio>

#include "edit/core_calls.h"
#include "edit/messages.h"

namespace {

constexpr int Margin = 3;  // line number and line kind before the cells
constexpr char Reverse[] = "\x1b[7m";
constexpr char Plain[] = "\x1b[27m";

char32_t decode(const std::string& s, std::size_t& at) {
  const unsigned char c = static_cast<unsigned char>(s[at]);
  int length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  if (at + static_cast<std::size_t>(length) > s.size()) length = 1;
  char32_t code = length == 1 ? c : c & (0x3F >> (length - 1));
  for (int i = 1; i < length; ++i) code = code << 6 | (static_cast<unsigned char>(s[at + i]) & 0x3F);
  at += static_cast<std::size_t>(length);
  return code;
}

int charWidth(char32_t c) {
  if (c < 0x20) return 0;
  if ((c >= 0x0300 && c <= 0x036F) || c == 0x3099 || c == 0x309A || c == 0x200B) return 0;
  if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) || (c >= 0xAC00 && c <= 0xD7A3) ||
      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD)) {
    return 2;
  }
  return 1;
}

std::string at(int row, int col) {
  char text[32];
  std::snprintf(text, sizeof text, "\x1b[%d;%dH", row + 1, col + 1);
  return text;
}

std::string pattern(unsigned char code) {
  const char32_t c = 0x2800 + static_cast<char32_t>(cellDots(code));
  std::string out;
  out += static_cast<char>(0xE0 | (c >> 12));
  out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (c & 0x3F));
  return out;
}

// Readings of the 256 codes, worked out once: a page redraw renders no cell.
const std::string& reading(unsigned char code) {
  static std::vector<std::string> readings;
  if (readings.empty()) {
    for (int c = 0; c < 256; ++c) {
      std::string r = fitWidth(cellReading(static_cast<unsigned char>(c)), 2);
      r.append(static_cast<std::size_t>(2 - textWidth(r)), ' ');
      readings.push_back(r);
    }
  }
  return readings[code];
}

const std::string& dotsOf(unsigned char code) {
  static std::vector<std::string> patterns;
  if (patterns.empty()) {
    for (int c = 0; c < 256; ++c) patterns.push_back(pattern(static_cast<unsigned char>(c)) + " ");
  }
  return patterns[code];
}

enum class LineKind { None, PageLine, Text, Filler };

struct PageLine {
  LineKind kind = LineKind::None;
  std::size_t item = 0;
  std::string cells;  // a page line's or filler line's cells
};

// What stands on each line of a page.
std::vector<PageLine> pageLines(const Book& book, long page) {
  const FlowLayout& layout = book.layout();
  std::vector<PageLine> lines(static_cast<std::size_t>(layout.lines));
  const std::vector<FlowPlace>& places = book.places();
  if (page >= book.pageCount()) return lines;
  if (layout.pageLines) {
    lines[0].kind = LineKind::PageLine;
    lines[0].cells = pageLineCells(page + 1, layout);
  }
  for (std::size_t i = book.firstItemFrom(page); i < book.size() && places[i].page == page; ++i) {
    const FlowItem& item = book.item(i);
    const std::size_t line = static_cast<std::size_t>(places[i].line);
    if (line >= lines.size()) continue;
    if (item.kind == FlowKind::Line) {
      lines[line] = {LineKind::Text, i, item.cells};
    } else {
      for (std::size_t l = item.kind == FlowKind::BlankPage ? (layout.pageLines ? 1 : 0) : line; l < lines.size(); ++l) {
        lines[l] = {LineKind::Filler, i, "  "};
      }
    }
  }
  return lines;
}

}  // namespace

int textWidth(const std::string& utf8) {
  int width = 0;
  for (std::size_t i = 0; i < utf8.size();) width += charWidth(decode(utf8, i));
  return width;
}

std::string fitWidth(const std::string& utf8, int cols) {
  int width = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t next = i;
    const int w = charWidth(decode(utf8, next));
    if (width + w > cols) break;
    width += w;
    i = next;
  }
  return utf8.substr(0, i);
}

int rowsPerLine(View view) { return view == View::Both ? 2 : 1; }

Frame composeFrame(Editor& e, int rows, int cols) {
  Frame frame;
  frame.rows.assign(static_cast<std::size_t>(std::max(rows, 1)), std::string());
  const FlowLayout& layout = e.book.layout();
  const int perLine = rowsPerLine(e.view);
  const int extra = static_cast<int>(e.extraRows.size());
  const int pageRows = std::max(0, rows - 2 - extra);
  const int shownLines = pageRows / perLine;
  const FlowPlace place = e.cursorPlace();
  const long pages = e.book.pageCount();

  // Header: file, page, line, cell, mode, modified.
  char status[256];
  std::snprintf(status, sizeof status, MsgEditStatus, place.page + 1, pages, place.line + 1, e.cursor.cell + 1);
  std::string header = e.fileName + "  " + sjisToUtf8(status) + "  " +
                       sjisToUtf8(e.options.insert ? MsgEditInsert : MsgEditOverwrite) + (e.modified() ? "  *" : "");
  if (e.headerExtra) header += "  " + e.headerExtra(e);
  frame.rows[0] = fitWidth(header, cols);

  const int neededCols = Margin + layout.cells * 2;
  const int neededRows = 2 + extra + layout.lines * perLine;
  std::string note;
  if (cols < neededCols || rows < neededRows) {
    char text[256];
    std::snprintf(text, sizeof text, MsgEditTooSmall, neededCols, neededRows);
    note = sjisToUtf8(text);
  }

  if (e.showHelp) {
    std::vector<std::string> lines{sjisToUtf8(MsgEditHelpTitle)};
    for (const Binding& b : e.bindings()) {
      if (b.help.empty()) continue;
      std::string label = b.label;
      label.append(static_cast<std::size_t>(std::max(1, 20 - textWidth(label))), ' ');
      lines.push_back(label + sjisToUtf8(b.help));
    }
    for (std::size_t i = 0; i < lines.size() && i + 1 < frame.rows.size(); ++i) frame.rows[i + 1] = fitWidth(lines[i], cols);
    frame.cursorRow = 0;
    frame.cursorCol = 0;
    return frame;
  }

  // The page: scrolled so that the cursor's line is shown.
  if (shownLines > 0) {
    if (place.line < e.scrollTop) e.scrollTop = place.line;
    if (place.line >= e.scrollTop + shownLines) e.scrollTop = place.line - shownLines + 1;
    if (e.scrollTop + shownLines > layout.lines) e.scrollTop = std::max(0, layout.lines - shownLines);
  } else {
    e.scrollTop = place.line;
  }
  std::vector<Span> spans;
  for (const auto& source : e.marks) {
    const std::vector<Span> more = source(e, place.page);
    spans.insert(spans.end(), more.begin(), more.end());
  }
  const std::vector<PageLine> lines = pageLines(e.book, place.page);
  const int cellCols = std::max(0, (cols - Margin) / 2);
  for (int shown = 0; shown < std::max(shownLines, 1) && e.scrollTop + shown < layout.lines; ++shown) {
    const int lineNo = e.scrollTop + shown;
    const PageLine& line = lines[static_cast<std::size_t>(lineNo)];
    const int row = 1 + shown * perLine;
    if (row >= rows - 1) break;
    if (line.kind == LineKind::None) continue;
    char margin[16];
    std::snprintf(margin, sizeof margin, "%2d%c", lineNo + 1,
                  line.kind == LineKind::PageLine ? '=' : line.kind == LineKind::Filler ? '~' : ' ');
    std::string dots = margin, kana = "   ";
    const int count = std::min(static_cast<int>(line.cells.size()), cellCols);
    for (int c = 0; c < count; ++c) {
      const unsigned char code = static_cast<unsigned char>(line.cells[static_cast<std::size_t>(c)]);
      const bool marked = line.kind == LineKind::Text && std::any_of(spans.begin(), spans.end(), [&](const Span& s) {
                            return s.item == line.item && c >= s.from && c < s.to;
                          });
      if (marked) {
        dots += Reverse;
        kana += Reverse;
      }
      dots += dotsOf(code);
      kana += at(row + (perLine - 1), Margin + 2 * c) + reading(code);
      if (marked) {
        dots += Plain;
        kana += Plain;
      }
    }
    if (e.view == View::Kana) {
      frame.rows[static_cast<std::size_t>(row)] = std::string(margin) + kana.substr(3);
    } else {
      frame.rows[static_cast<std::size_t>(row)] = dots;
      if (e.view == View::Both && row + 1 < rows - 1) frame.rows[static_cast<std::size_t>(row + 1)] = kana;
    }
  }
  for (int i = 0; i < extra; ++i) {
    const int row = rows - 1 - extra + i;
    if (row > 0) frame.rows[static_cast<std::size_t>(row)] = fitWidth(e.extraRows[static_cast<std::size_t>(i)](e), cols);
  }

  // The message row, or the prompt with the cursor behind its answer.
  const int last = rows - 1;
  if (e.prompting()) {
    const std::string answer = consoleIsUtf8() ? e.promptAnswer() : sjisToUtf8(e.promptAnswer());
    const std::string text = fitWidth(e.promptQuestion() + answer, cols - 1);
    frame.rows[static_cast<std::size_t>(last)] = text;
    frame.cursorRow = last;
    frame.cursorCol = textWidth(text);
    return frame;
  }
  frame.rows[static_cast<std::size_t>(last)] = fitWidth(e.message().empty() ? note : e.message(), cols - 1);
  const int shownRow = 1 + (place.line - e.scrollTop) * perLine;
  frame.cursorRow = std::clamp(shownRow, 0, std::max(0, rows - 2));
  frame.cursorCol = std::clamp(Margin + 2 * e.cursor.cell, 0, std::max(0, cols - 1));
  return frame;
}

std::string frameUpdate(const Frame& old, const Frame& next) {
  std::string out = "\x1b[?2026h";
  const bool all = old.rows.size() != next.rows.size();
  for (std::size_t r = 0; r < next.rows.size(); ++r) {
    if (!all && old.rows[r] == next.rows[r]) continue;
    out += at(static_cast<int>(r), 0);
    out += next.rows[r];
    out += "\x1b[K";
  }
  out += at(next.cursorRow, next.cursorCol);
  out += "\x1b[?2026l";
  return out;
}
