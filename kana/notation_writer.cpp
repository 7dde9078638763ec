// kana/notation_writer.cpp - units of braille kana into lines of the Notation text.
#include "kana/notation_writer.h"

#include <algorithm>

#include "kana/encoding.h"
#include "kana/kana_text.h"

namespace {

constexpr int IndentCells = 2;               // a paragraph begins at the third cell
constexpr std::size_t TextLineLimit = 960;   // bytes, well inside what "/N" reads at once
constexpr char LineBreak[] = "/\r\n";

bool endsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Appends Shift-JIS text, starting a new text line (no braille line end) before the
// text line grows past the limit.
void appendText(std::string& out, std::size_t& lineStart, const std::string& sjis) {
  if (out.size() - lineStart + sjis.size() <= TextLineLimit) {
    out += sjis;
    return;
  }
  if (out.size() > lineStart) {
    out += "\r\n";
    lineStart = out.size();
  }
  for (std::size_t at = 0; at < sjis.size();) {  // a unit longer than a text line, cut between characters
    std::size_t room = TextLineLimit - (out.size() - lineStart), take = 0;
    while (at + take < sjis.size() && take < room) {
      const auto c = static_cast<unsigned char>(sjis[at + take]);
      const std::size_t n = ((c >= 0x81 && c <= 0x9F) || c >= 0xE0) && at + take + 1 < sjis.size() ? 2 : 1;
      if (take + n > room) break;
      take += n;
    }
    out.append(sjis, at, take);
    at += take;
    if (at < sjis.size()) {
      out += "\r\n";
      lineStart = out.size();
    }
  }
}

}  // namespace

std::string separatorAfter(const std::string& unit) {
  // Every tail below ends in one of these: most units end otherwise and take the one blank.
  if (unit.size() < 3) return FullWidthBlankUtf8;
  std::size_t n = 0;
  switch (decodeUtf8(unit, unit.size() - 3, n)) {
    case U'。': case U'、': case U'・': case U'，': case U'．': case U'？': case U'！': case U'」': case U'』': case U'）':
      break;
    default:
      return FullWidthBlankUtf8;
  }
  for (const char* tail : {"。", "、", "・", "，", "．"}) {
    if (endsWith(unit, tail)) return "";
  }
  for (const char* tail : {"？", "！", "。」", "。』", "。）", "？」", "？』", "？）", "！」", "！』", "！）"}) {
    if (endsWith(unit, tail)) return std::string(FullWidthBlankUtf8) + (tail[3] == '\0' ? "" : FullWidthBlankUtf8);
  }
  return FullWidthBlankUtf8;
}

namespace {

// Small kana write one cell with the kana before them: a line is never cut before one.
bool joinsPrevious(char32_t c) {
  return c == U'ァ' || c == U'ィ' || c == U'ゥ' || c == U'ェ' || c == U'ォ' || c == U'ャ' || c == U'ュ' || c == U'ョ' ||
         c == U'ヮ';
}

}  // namespace

std::vector<std::string> NotationWriter::fitUnits(std::vector<std::string> units) const {
  if (cellsPerLine_ <= 0) return units;
  // Most paragraphs have no unit to cut: the units are cut where they stand.
  for (std::size_t index = 0; index < units.size(); ++index) {
    int room = index == 0 ? cellsPerLine_ - IndentCells : cellsPerLine_;
    for (CellCount count = count_(units[index]); count.cells - count.trailingBlanks > room; count = count_(units[index])) {
      const std::string& rest = units[index];
      // The longest head that fills the room, cut between kana only: a run of digits or
      // letters, or a quotation, would be read differently from a new line.
      std::size_t cut = 0;
      bool quoted = false;
      for (std::size_t at = 0, n = 0; at < rest.size(); at += n) {
        const char32_t c = decodeUtf8(rest, at, n);
        if (c == U'“') quoted = true;
        if (c == U'”') quoted = false;
        const std::size_t end = at + n;
        if (end >= rest.size()) break;
        std::size_t next = 0;
        const char32_t following = decodeUtf8(rest, end, next);
        if (quoted || !isKatakana(c) || !isKatakana(following) || joinsPrevious(following)) continue;
        const CellCount head = count_(rest.substr(0, end));
        if (head.cells - head.trailingBlanks > room) break;
        cut = end;
      }
      if (cut == 0) break;  // no cut that fits: the unit runs on whole
      std::string head = rest.substr(0, cut);
      units[index].erase(0, cut);
      units.insert(units.begin() + static_cast<long>(index), std::move(head));
      ++index;  // the rest, now after its head
      room = cellsPerLine_;
    }
  }
  return units;
}

NotationWriter::NotationWriter(int cellsPerLine, CellCounter count, LineEndForm lineEnd)
    : cellsPerLine_(cellsPerLine), count_(std::move(count)), lineEnd_(std::move(lineEnd)) {}

std::string NotationWriter::writeParagraph(const std::vector<std::string>& units, std::vector<std::size_t>* lineStarts) const {
  if (lineStarts != nullptr) *lineStarts = {0};
  if (units.empty()) return cellsPerLine_ > 0 ? LineBreak : "\r\n";
  return cellsPerLine_ > 0 ? writeWrapped(units, lineStarts) : writeUnwrapped(units);
}

std::string NotationWriter::lineText(const std::vector<std::string>& units, std::size_t begin, std::size_t end,
                                     std::vector<std::size_t>* unitAt) const {
  std::string text = begin == 0 && cellsPerLine_ > 0 && !units.empty() ? "　　" : "";
  if (unitAt != nullptr) unitAt->clear();
  for (std::size_t i = begin; i < end && i < units.size(); ++i) {
    if (unitAt != nullptr) unitAt->push_back(text.size());
    const bool last = i + 1 == end;
    if (!last) {
      text += units[i] + separatorAfter(units[i]);
    } else {
      text += cellsPerLine_ > 0 && count_(units[i]).trailingBlanks > 0 ? lineEnd_(units[i]) : units[i];
    }
  }
  return text;
}

std::string NotationWriter::writeUnwrapped(const std::vector<std::string>& units) const {
  std::string text;
  for (std::size_t i = 0; i < units.size(); ++i) {
    text += units[i];
    if (i + 1 < units.size()) text += separatorAfter(units[i]);
  }
  return toShiftJis(text) + "\r\n";
}

std::string NotationWriter::writeWrapped(const std::vector<std::string>& units, std::vector<std::size_t>* lineStarts) const {
  std::string out;
  std::size_t lineStart = 0;
  int cells = IndentCells;
  bool lineEmpty = true;
  std::string pending;  // the last unit, written once it is known whether it ends the line
  CellCount pendingCount;
  appendText(out, lineStart, toShiftJis("　　"));
  auto flushPending = [&](bool endsLine) {
    appendText(out, lineStart, toShiftJis(endsLine && pendingCount.trailingBlanks > 0 ? lineEnd_(pending) : pending));
  };
  for (std::size_t index = 0; index < units.size(); ++index) {
    const std::string& unit = units[index];
    const CellCount count = count_(unit);
    const int core = count.cells - count.trailingBlanks;
    if (!lineEmpty) {
      // The blanks between the units are what the tables make of the unit's end and our
      // separator together: after ？！ ours is one of their two, after ― and ※ theirs.
      const std::string separator = separatorAfter(pending);
      int gap = static_cast<int>(countCharacters(separator));
      if (pendingCount.trailingBlanks > 0 && gap > 0) {
        gap = count_(pending + separator).cells - (pendingCount.cells - pendingCount.trailingBlanks);
      } else if (pendingCount.trailingBlanks > 0) {
        gap = pendingCount.trailingBlanks;
      }
      if (cells + gap + core > cellsPerLine_) {
        flushPending(true);
        out += LineBreak;
        lineStart = out.size();
        cells = 0;
        if (lineStarts != nullptr) lineStarts->push_back(index);
      } else {
        flushPending(false);
        appendText(out, lineStart, toShiftJis(separator));
        cells += gap;
      }
    }
    pending = unit;
    pendingCount = count;
    cells += core;
    lineEmpty = false;
  }
  flushPending(true);
  out += LineBreak;
  return out;
}
