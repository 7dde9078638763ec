// pagefile/page_place.h - where the next cell of a BASE file goes: the small value every
// writer of pages is given and hands back.
#pragma once

#include <cstdint>

#include "frame/run_state.h"

struct PagePlace {
  int page = 0;               // 0-based page of the next cell
  int line = 0;               // its line within the page, 0-based (line 0 holds any page line)
  int cell = 0;               // cells already on that line
  int cellsPerLine = 32;      // the layout it is counted in
  int linesPerPage = 22;
  bool begunByWrap = false;   // the line was begun by a word wrap: a blank may not open it
};

// The first place of the body of a new file at the run's layout.
inline PagePlace startOfBody() {
  PagePlace place;
  place.cellsPerLine = state.cellsPerLine;
  place.linesPerPage = state.linesPerPage;
  return place;
}

// The place of the run as the editor and the conversions keep it.
inline PagePlace placeOfRun() {
  return {state.page, state.line, state.cell, state.cellsPerLine, state.linesPerPage, state.lineBegunByWrap};
}
inline void storePlaceOfRun(const PagePlace& place) {
  state.page = static_cast<std::int32_t>(place.page);
  state.line = static_cast<std::int32_t>(place.line);
  state.cell = static_cast<std::int32_t>(place.cell);
  state.lineBegunByWrap = place.begunByWrap;
}
