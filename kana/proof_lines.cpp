// kana/proof_lines.cpp - the braille lines a paragraph becomes, with the print text and the
// doubtful words each holds, for the proofreading record.
#include "kana/proof_lines.h"

#include <algorithm>

#include "kana/kana_text.h"
#include "kana/reading.h"
#include "kana/word_class.h"

namespace {

// Where a token's reading begins among the units: its unit and the byte in that unit.
struct Place {
  std::size_t unit = 0, at = 0;
  std::string first;  // the token's reading up to its first break (U+3000)
  bool found = false;
};

// Places each token's reading in the units, which are its readings joined and cut (at
// U+3000 and at compound seams). False when the units are not the readings (never seen).
bool placeTokens(const std::vector<PlanToken>& tokens, const std::vector<std::string>& units, std::vector<Place>& places) {
  places.assign(tokens.size(), Place());
  std::size_t unit = 0, at = 0;
  auto skipEnded = [&] {
    while (unit < units.size() && at == units[unit].size()) {
      ++unit;
      at = 0;
    }
  };
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].space) continue;
    const std::string& reading = tokens[i].braille;
    bool first = true;
    for (std::size_t from = 0; from <= reading.size();) {
      std::size_t cut = reading.find(FullWidthBlankUtf8, from);
      if (cut == std::string::npos) cut = reading.size();
      const std::string piece = reading.substr(from, cut - from);
      if (!piece.empty()) {
        skipEnded();
        if (unit >= units.size() || units[unit].compare(at, piece.size(), piece) != 0) return false;
        if (first) places[i] = {unit, at, piece, true};
        first = false;
        at += piece.size();
      }
      from = cut + 3;
    }
  }
  skipEnded();
  return unit == units.size();
}

std::size_t lineOfUnit(const std::vector<std::size_t>& starts, std::size_t unit) {
  return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), unit) - starts.begin()) - 1;
}

ProofDoubt doubtOf(const Token& token, const std::string& lineText, std::size_t at, const std::string& reading,
                   const TextCells& cells, const OtherReading& other) {
  ProofDoubt doubt;
  const std::size_t before = cells(lineText.substr(0, at)).size();
  const std::size_t through = cells(lineText.substr(0, at) + reading).size();
  doubt.cell = static_cast<int>(before) + 1;
  doubt.length = static_cast<int>(through - before);
  doubt.word = token.surface;
  doubt.reading = token.braille;
  doubt.reason = token.reason;
  for (const auto& [kana, pron] : token.otherReadings) {
    const std::string alternative = other(token, kana, pron);
    if (alternative.empty() || alternative == token.braille) continue;
    doubt.alternatives.push_back({alternative, cells(alternative)});
  }
  return doubt;
}

std::string trimBlanks(const std::string& cells) {
  const std::size_t start = cells.find_first_not_of(' ');
  return start == std::string::npos ? "" : cells.substr(start);
}

}  // namespace

std::vector<PlannedLine> planParagraph(const ParagraphPlan& plan, const NotationWriter& writer, const TextCells& cells,
                                       const OtherReading& other) {
  const std::vector<std::string>& units = *plan.units;
  const std::vector<std::size_t>& starts = *plan.lineStarts;
  const std::vector<PlanToken>& tokens = plan.tokens->tokens;
  std::vector<PlannedLine> lines(starts.size());
  std::vector<std::vector<std::size_t>> unitAt(starts.size());
  std::vector<std::string> texts(starts.size());
  for (std::size_t l = 0; l < starts.size(); ++l) {
    const std::size_t end = l + 1 < starts.size() ? starts[l + 1] : units.size();
    texts[l] = writer.lineText(units, starts[l], end, &unitAt[l]);
    lines[l].source = plan.source;
    lines[l].cells = cells(texts[l]);
  }
  std::vector<Place> places;
  const bool placed = placeTokens(tokens, units, places);
  // Each line's print begins at the first token that begins on it; the first line at 0.
  const std::size_t rawSize = plan.raw->size();
  std::vector<std::size_t> begin(starts.size() + 1, rawSize);
  begin[0] = 0;
  for (std::size_t i = 0; placed && i < tokens.size(); ++i) {
    if (!places[i].found) continue;
    const std::size_t l = lineOfUnit(starts, places[i].unit);
    const std::size_t offset = std::min(tokens[i].offset, plan.from->size() - 1);
    if (l > 0) begin[l] = std::min(begin[l], (*plan.from)[offset]);
    if (tokens[i].doubt >= 0) {
      const std::size_t at = unitAt[l][places[i].unit - starts[l]] + places[i].at;
      const Token& doubted = plan.tokens->doubted[static_cast<std::size_t>(tokens[i].doubt)];
      lines[l].doubts.push_back(doubtOf(doubted, texts[l], at, places[i].first, cells, other));
    }
  }
  for (std::size_t l = starts.size(); l-- > 1;) begin[l] = std::min(begin[l], begin[l + 1]);
  for (std::size_t l = 0; l < starts.size(); ++l) {
    const std::size_t from = std::max(begin[l], l > 0 ? begin[l - 1] : 0);
    begin[l] = from;
    lines[l].print = plan.raw->substr(from, std::max(begin[l + 1], from) - from);
  }
  return lines;
}

bool matchBook(const std::vector<PlannedLine>& planned, const BookText& book, bool pageLines, ProofRecord& record) {
  record.book = book.identity;
  record.lines.clear();
  std::size_t next = 0;   // the planned line now being matched
  std::string rest;       // its cells not yet found on a body line
  int shift = 0;          // cells of it already found on earlier body lines
  bool matching = true;
  for (std::size_t i = 0; i < book.lines.size(); ++i) {
    ProofLine line;
    line.page = pageOfLine(book, i);
    line.line = lineOnPage(book, i);
    line.cells = book.lines[i];
    const bool pageLine = pageLines && line.line == 1;
    if (matching && !pageLine && next < planned.size()) {
      const PlannedLine& plan = planned[next];
      if (shift == 0) rest = plan.cells;
      std::string here = book.lines[i];
      if (shift > 0) {  // a carried line: the blanks at the cut may have been dropped
        const std::string trimmed = trimBlanks(rest);
        shift += static_cast<int>(rest.size() - trimmed.size());
        rest = trimmed;
      }
      const bool whole = here == rest;
      const bool part = !here.empty() && here.size() < rest.size() && rest.compare(0, here.size(), here) == 0;
      if (whole || part) {
        line.source = plan.source;
        if (shift == 0) line.print = plan.print;
        for (const ProofDoubt& d : plan.doubts) {
          const int cell = d.cell - shift;
          if (cell >= 1 && cell <= static_cast<int>(here.size())) {
            ProofDoubt moved = d;
            moved.cell = cell;
            moved.length = std::min(d.length, static_cast<int>(here.size()) - cell + 1);
            line.doubts.push_back(moved);
          }
        }
        if (whole) {
          ++next;
          shift = 0;
        } else {
          shift += static_cast<int>(here.size());
          rest = rest.substr(here.size());
        }
      } else {
        matching = false;
      }
    }
    record.lines.push_back(std::move(line));
  }
  return matching && next == planned.size();
}

namespace {

void markUnknownWord(Token& t) {
  if (t.reason.empty() && !t.known && !t.forced && !isSpace(t) && t.pos1 != "補助記号" && !t.braille.empty()) {
    t.reason = "unknown";
  }
}

}  // namespace

void PlanTokens::add(Token& token) {
  markUnknownWord(token);
  PlanToken kept{token.braille, token.offset, isSpace(token), -1};
  if (!token.reason.empty()) {
    kept.doubt = static_cast<long>(doubted.size());
    doubted.push_back(token);
  }
  tokens.push_back(std::move(kept));
}

std::string readWithOther(const Token& token, const std::string& kana, const std::string& pron) {
  Token other = token;
  other.kana = kana;
  other.pron = pron;
  other.known = true;
  other.forced = false;
  other.braille.clear();
  other.reason.clear();
  readToken(other);
  return other.braille;
}

