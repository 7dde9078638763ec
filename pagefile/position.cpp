// pagefile/position.cpp - turning a file offset into page, line and cell by counting lines.
//
// The count is what reading the lines from the first body line up to the offset gives.
// The line ends found are kept, so a later call reads only from the line that holds the
// offset; whatever the stream has written since is read again.
#include "pagefile/position.h"

#include <algorithm>
#include <cstring>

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

// Reads the stored bytes from `from` (a line start) to the end of the file, or to a
// 0x1A, which ends the file for every reader, and records where each line ends.
constexpr long MaxReadBytes = TableLineSize - 1;

void scanLineEnds(long from) {
  TextStream& file = state.brailleFile;
  LineIndex& index = state.lineIndex;
  static char chunk[1 << 16];
  long at = from;
  long raw = 0;  // stored bytes of the line so far
  long cr = 0;   // CR bytes among them, counted only where the line can be too long for one read
  for (;;) {
    const long got = file.readStoredBytes(at, chunk, sizeof chunk);
    if (got <= 0) break;
    const char* stop = static_cast<const char*>(std::memchr(chunk, 0x1A, static_cast<std::size_t>(got)));
    const char* end = stop != nullptr ? stop : chunk + got;
    for (const char* p = chunk; p < end;) {
      const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      const char* next = lineEnd != nullptr ? lineEnd + 1 : end;
      raw += next - p;
      if (lineEnd == nullptr || raw > MaxReadBytes) cr += std::count(p, next, '\r');
      if (lineEnd != nullptr) {
        // A read takes at most 511 bytes, CR dropped: a longer line comes in pieces.
        if (raw - cr > MaxReadBytes) index.longLines.push_back(static_cast<std::uint32_t>(index.ends.size()));
        index.ends.push_back(at + (next - chunk));
        raw = cr = 0;
      }
      p = next;
    }
    if (stop != nullptr) {
      index.scannedTo = at + (stop - chunk);
      return;
    }
    at += got;
  }
  index.scannedTo = at;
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
  scanLineEnds(index.ends.empty() ? BodyOffset : index.ends.back());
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
