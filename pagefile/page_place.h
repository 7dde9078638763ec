// pagefile/page_place.h - where the next cell of a BASE file goes: the small value
// (frame/run_state.h's PagePlace) every writer of pages is given and hands back.
#pragma once

#include "frame/run_state.h"

// The first place of the body of a new file at the run's layout.
inline PagePlace startOfBody() {
  PagePlace place;
  place.cellsPerLine = state.place.cellsPerLine;
  place.linesPerPage = state.place.linesPerPage;
  return place;
}

// The place of the run as the editor and the conversions keep it.
inline PagePlace placeOfRun() { return state.place; }
// A writer moves the place, never the layout it counts in.
inline void storePlaceOfRun(const PagePlace& place) {
  state.place.page = place.page;
  state.place.line = place.line;
  state.place.cell = place.cell;
  state.place.begunByWrap = place.begunByWrap;
}
