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

std::vector<std::string> NotationWriter::fitUnits(std::vector<std::string> units, bool paragraphStart) const {
  if (cellsPerLine_ <= 0) return units;
  // Most paragraphs have no unit to cut: the units are cut where they stand.
  for (std::size_t index = 0; index < units.size(); ++index) {
    int room = index == 0 && paragraphStart ? cellsPerLine_ - IndentCells : cellsPerLine_;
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
  Paragraph paragraph(*this, lineStarts);
  paragraph.add(units);
  paragraph.finish();
  return paragraph.take();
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

NotationWriter::Paragraph::Paragraph(const NotationWriter& writer, std::vector<std::size_t>* lineStarts)
    : writer_(writer), lineStarts_(lineStarts) {
  if (lineStarts_ != nullptr) *lineStarts_ = {0};
}

std::string NotationWriter::Paragraph::take() {
  std::string text;
  text.swap(out_);
  return text;
}

// Appends Shift-JIS text, starting a new text line (no braille line end) before the
// text line grows past the limit.
void NotationWriter::Paragraph::append(const std::string& sjis) {
  if (writer_.cellsPerLine_ <= 0 || textLineBytes_ + sjis.size() <= TextLineLimit) {  // unwrapped: one text line
    out_ += sjis;
    textLineBytes_ += sjis.size();
    return;
  }
  if (textLineBytes_ > 0) {
    out_ += "\r\n";
    textLineBytes_ = 0;
  }
  for (std::size_t at = 0; at < sjis.size();) {  // a unit longer than a text line, cut between characters
    std::size_t room = TextLineLimit - textLineBytes_, take = 0;
    while (at + take < sjis.size() && take < room) {
      const auto c = static_cast<unsigned char>(sjis[at + take]);
      const std::size_t n = ((c >= 0x81 && c <= 0x9F) || c >= 0xE0) && at + take + 1 < sjis.size() ? 2 : 1;
      if (take + n > room) break;
      take += n;
    }
    out_.append(sjis, at, take);
    textLineBytes_ += take;
    at += take;
    if (at < sjis.size()) {
      out_ += "\r\n";
      textLineBytes_ = 0;
    }
  }
}

void NotationWriter::Paragraph::flushPending(bool endsLine) {
  const bool lineEnd = writer_.cellsPerLine_ > 0 && endsLine && pendingCount_.trailingBlanks > 0;
  append(toShiftJis(lineEnd ? writer_.lineEnd_(pending_) : pending_));
}

void NotationWriter::Paragraph::add(const std::vector<std::string>& units) {
  const bool wrapped = writer_.cellsPerLine_ > 0;
  for (const std::string& unit : units) {
    const std::size_t index = units_++;
    if (index == 0 && wrapped) {  // the indent; a paragraph of no units is the line end alone
      append(toShiftJis("　　"));
      cells_ = IndentCells;
    }
    if (!wrapped) {
      if (!lineEmpty_) {
        flushPending(false);
        append(toShiftJis(separatorAfter(pending_)));
      }
      pending_ = unit;
      lineEmpty_ = false;
      continue;
    }
    const CellCount count = writer_.count_(unit);
    const int core = count.cells - count.trailingBlanks;
    if (!lineEmpty_) {
      // The blanks between the units are what the tables make of the unit's end and our
      // separator together: after ？！ ours is one of their two, after ― and ※ theirs.
      const std::string separator = separatorAfter(pending_);
      int gap = static_cast<int>(countCharacters(separator));
      if (pendingCount_.trailingBlanks > 0 && gap > 0) {
        gap = writer_.count_(pending_ + separator).cells - (pendingCount_.cells - pendingCount_.trailingBlanks);
      } else if (pendingCount_.trailingBlanks > 0) {
        gap = pendingCount_.trailingBlanks;
      }
      if (cells_ + gap + core > writer_.cellsPerLine_) {
        flushPending(true);
        out_ += LineBreak;
        textLineBytes_ = 0;
        cells_ = 0;
        if (lineStarts_ != nullptr) lineStarts_->push_back(index);
      } else {
        flushPending(false);
        append(toShiftJis(separator));
        cells_ += gap;
      }
    }
    pending_ = unit;
    pendingCount_ = count;
    cells_ += core;
    lineEmpty_ = false;
  }
}

void NotationWriter::Paragraph::finish() {
  if (!lineEmpty_) flushPending(true);
  out_ += writer_.cellsPerLine_ > 0 ? LineBreak : "\r\n";
  textLineBytes_ = 0;
}
