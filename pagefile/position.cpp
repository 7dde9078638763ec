// pagefile/position.cpp - turning a file offset into page, line and cell by counting lines.
//
// The count is what reading the lines from the first body line up to the offset gives.
// The line ends found are kept, so a later call reads only from the line that holds the
// offset; whatever the stream has written since is read again.
#include "pagefile/position.h"

#include <algorithm>

#include "frame/run_state.h"
#include "pagefile/base_format.h"

namespace {

// Counts the line pieces from start (a line start, with linesBefore lines before it) up
// to offset, exactly as a read from the first body line would.
void countFrom(long start, long linesBefore, long offset) {
  TextStream& file = state.brailleFile;
  if (linesBefore > 0) {
    state.page = static_cast<std::int16_t>(linesBefore / state.linesPerPage);
    state.line = static_cast<std::int16_t>(linesBefore % state.linesPerPage);
  }
  file.seek(start);
  while (file.tell() < offset) {
    const int length = file.readLine(state.tableLine, TableLineSize);
    if (length == 0) break;
    // A line longer than the buffer arrives in pieces; only the piece with the line end counts a line.
    if (state.tableLine[length - 1] == '\n') {
      state.cell = 0;
      ++state.line;
    } else {
      state.cell = static_cast<std::int16_t>(length);
    }
    if (state.line >= state.linesPerPage) {
      state.line = 0;
      ++state.page;
    }
  }
}

// Brings the index of line ends up to the end of the file.
void updateIndex() {
  TextStream& file = state.brailleFile;
  LineIndex& index = state.lineIndex;
  long changedFrom = file.takeChangedFrom();
  if (index.openSerial != file.openSerial()) {
    index = LineIndex();
    index.openSerial = file.openSerial();
    changedFrom = 0;
  }
  if (changedFrom > index.scannedTo && index.scannedTo >= 0) return;
  // Keep the lines that lie wholly before the first changed byte.
  while (!index.ends.empty() && index.ends.back() > changedFrom) index.ends.pop_back();
  while (!index.longLines.empty() && index.longLines.back() >= index.ends.size()) index.longLines.pop_back();
  file.seek(index.ends.empty() ? BodyOffset : index.ends.back());
  int pieces = 0;
  for (;;) {
    const int length = file.readLine(state.tableLine, TableLineSize);
    if (length == 0) break;
    ++pieces;
    if (state.tableLine[length - 1] != '\n') continue;
    if (pieces > 1) index.longLines.push_back(static_cast<std::uint32_t>(index.ends.size()));
    index.ends.push_back(file.tell());
    pieces = 0;
  }
  index.scannedTo = file.tell();
}

bool isLongLine(std::size_t number) {
  const auto& longLines = state.lineIndex.longLines;
  return std::binary_search(longLines.begin(), longLines.end(), static_cast<std::uint32_t>(number));
}

}  // namespace

void positionFromOffset(long offset) {
  state.page = 0;
  state.line = 0;
  state.cell = 0;
  TextStream& file = state.brailleFile;
  if (!file.isOpen()) return;
  if (state.linesPerPage <= 0 || offset <= BodyOffset) {
    countFrom(BodyOffset, 0, offset);  // nothing to shortcut
    return;
  }
  updateIndex();
  const std::vector<long>& ends = state.lineIndex.ends;
  // Lines that start before the offset are read whole; a long one may stop between pieces.
  const std::size_t endsBefore = std::lower_bound(ends.begin(), ends.end(), offset) - ends.begin();
  std::size_t counted = std::min(endsBefore + 1, ends.size());
  if (counted > 0 && isLongLine(counted - 1)) --counted;
  countFrom(counted == 0 ? BodyOffset : ends[counted - 1], static_cast<long>(counted), offset);
}
