// find/search_text.h - what the user searches for, as the cells it stands for.
#pragma once

#include <string>
#include <string_view>

enum class SearchTextProblem {
  None,
  Empty,        // nothing given
  NoCells,      // the tables turn the text into no cells
  TooLong,      // longer than a typed line may be
  NotPatterns,  // after "=": something that is neither a braille pattern nor a dot group
  UnknownCell,  // after "=": a dot group the cell table has no code for
};

struct SearchCells {
  std::string cells;  // code characters, as a BASE line holds them
  SearchTextProblem problem = SearchTextProblem::None;
};

constexpr std::size_t MaxSearchTextBytes = 255;

// The cells of a search text. A text that begins with "=" is taken as cells: Unicode braille
// patterns (U+2800 to U+283F, UTF-8) and dot groups closed by "." ("=124.15."), mixed as
// they come. Any other text goes the road of a typed line, Shift-JIS through the
// translation tables and the cell table (which must be open in state), where "/" and "*"
// stand for a line end and so one blank cell, and a ";" is a byte of a dot group as in a
// conversion; with utf8 the text is converted first.
SearchCells searchCells(std::string_view text, bool utf8);

// What the problem is, in a few plain words.
const char* describeSearchProblem(SearchTextProblem problem);
