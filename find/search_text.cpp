// find/search_text.cpp - a search text through the tables, or "=" and cells as they are.
#include "find/search_text.h"

#include <optional>

#include "find/cell_search.h"
#include "platform/shift_jis.h"
#include "tables/cell_table.h"
#include "tables/table_reader.h"
#include "tables/translate_line.h"

namespace {

constexpr unsigned BraillePatternBase = 0x2800;
constexpr unsigned SixDotPatterns = 64;

// "=" and what follows: patterns (three UTF-8 bytes each) and dot groups, mixed.
SearchCells patternCells(std::string_view text) {
  const CellTable& table = currentCellTable();
  SearchCells found;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    int bits = 0;
    if ((byte >= '0' && byte <= '6') || byte == '.') {
      const std::size_t close = text.find('.', at);
      const std::size_t end = close == std::string_view::npos ? text.size() : close;
      for (std::size_t i = at; i < end; ++i) {
        const char digit = text[i];
        if (digit < '0' || digit > '6') return {"", SearchTextProblem::NotPatterns};
        if (digit != '0') bits |= 1 << (digit - '1');
      }
      at = close == std::string_view::npos ? end : end + 1;
    } else if (byte == 0xE2 && at + 2 < text.size()) {
      const unsigned point = (byte & 0x0Fu) << 12 | (static_cast<unsigned char>(text[at + 1]) & 0x3Fu) << 6 |
                             (static_cast<unsigned char>(text[at + 2]) & 0x3Fu);
      if (point < BraillePatternBase || point >= BraillePatternBase + SixDotPatterns) {
        return {"", SearchTextProblem::NotPatterns};
      }
      bits = static_cast<int>(point - BraillePatternBase);
      at += 3;
    } else {
      return {"", SearchTextProblem::NotPatterns};
    }
    const std::uint8_t code = lookupCell(table, bits).code;
    if (code == 0) return {"", SearchTextProblem::UnknownCell};
    found.cells += static_cast<char>(code);
  }
  if (found.cells.empty()) found.problem = SearchTextProblem::Empty;
  return found;
}

// The one place where a search text meets the translation: the cells of a typed line,
// its line and page ends as one blank each. Empty when the translation had to cut it.
std::optional<std::string> translatedCells(const std::string& shiftJis) {
  const LineCells line = textToCells(shiftJis.c_str());
  if (line.cut) return std::nullopt;
  std::string cells = line.codes;
  for (char& cell : cells) {
    if (cell == '\n' || cell == '\f') cell = BlankCell;
  }
  return cells;
}

}  // namespace

SearchCells searchCells(std::string_view text, bool utf8) {
  if (text.empty() || (text.size() == 1 && text[0] == '=')) return {"", SearchTextProblem::Empty};
  if (text.size() > MaxSearchTextBytes) return {"", SearchTextProblem::TooLong};
  if (text[0] == '=') return patternCells(text.substr(1));
  std::string shiftJis;
  if (utf8) appendUtf8AsShiftJis(text.data(), text.size(), true, shiftJis);
  else shiftJis.assign(text);
  const auto cells = translatedCells(shiftJis);
  if (!cells) return {"", SearchTextProblem::TooLong};
  SearchCells found{*cells, SearchTextProblem::None};
  if (found.cells.empty()) found.problem = SearchTextProblem::NoCells;
  return found;
}

const char* describeSearchProblem(SearchTextProblem problem) {
  switch (problem) {
    case SearchTextProblem::None: return "";
    case SearchTextProblem::Empty: return "the search text is empty";
    case SearchTextProblem::NoCells: return "the tables turn the search text into no cells";
    case SearchTextProblem::TooLong: return "the search text is longer than 255 bytes";
    case SearchTextProblem::NotPatterns:
      return "after \"=\" only braille patterns (U+2800 to U+283F) and dot groups such as 124.15. may stand";
    case SearchTextProblem::UnknownCell: return "after \"=\" a cell that the cell table does not hold";
  }
  return "";
}
