// pagefile/position.cpp - turning a file offset into page, line and cell by counting lines.
//
// The count is what reading the lines from the first body line up to the offset gives.
// Every so many line ends found are kept, so a later call reads only from the last one
// before the offset; whatever the stream has written since is read again.
#include "pagefile/position.h"

#include <algorithm>
#include <cstring>

#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "platform/text_stream.h"

namespace {

constexpr std::size_t MaxCheckpoints = 4096;

// Counts the line pieces from start (a line start, with linesBefore lines before it) up
// to offset, exactly as a read from the first body line would: every piece before start
// began before the offset too, so it was read and counted.
void countFrom(long start, long linesBefore, long offset) {
  TextStream& file = state.brailleFile;
  if (linesBefore > 0) {
    state.place.page = static_cast<std::int32_t>(linesBefore / state.place.linesPerPage);
    state.place.line = static_cast<std::int32_t>(linesBefore % state.place.linesPerPage);
  }
  file.seek(start);
  char piece[TableLineSize];  // the read limit of a table line: a line's cells count from its last piece
  while (file.tell() < offset) {
    const int length = file.readLine(piece, TableLineSize);
    if (length == 0) break;
    // A line longer than the buffer arrives in pieces; only the piece with the line end counts a line.
    if (piece[length - 1] == '\n') {
      state.place.cell = 0;
      ++state.place.line;
    } else {
      state.place.cell = static_cast<std::int32_t>(length);
    }
    wrapLine(state.place.page, state.place.line, state.place.linesPerPage);
  }
}

// Keeps every second checkpoint, so that the index never grows past its limit.
void thinCheckpoints(LineIndex& index) {
  std::vector<long>& kept = index.checkpoints;
  std::size_t out = 0;
  for (std::size_t i = 1; i < kept.size(); i += 2) kept[out++] = kept[i];
  kept.resize(out);
  index.stride *= 2;
}

// Reads the stored bytes from the last checkpoint to the end of the file, or to a 0x1A,
// which ends the file for every reader, and records every stride-th line end.
void scanLineEnds() {
  TextStream& file = state.brailleFile;
  LineIndex& index = state.lineIndex;
  static char chunk[1 << 16];
  long at = index.checkpoints.empty() ? BodyOffset : index.checkpoints.back();
  long lines = static_cast<long>(index.checkpoints.size()) * index.stride;
  for (;;) {
    const long got = file.readStoredBytes(at, chunk, sizeof chunk);
    if (got <= 0) break;
    const char* stop = static_cast<const char*>(std::memchr(chunk, DosEndOfFile, static_cast<std::size_t>(got)));
    const char* end = stop != nullptr ? stop : chunk + got;
    for (const char* p = chunk; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr;) {
      ++p;
      if (++lines % index.stride != 0) continue;
      index.checkpoints.push_back(at + (p - chunk));
      if (index.checkpoints.size() > MaxCheckpoints) thinCheckpoints(index);
    }
    if (stop != nullptr) {
      index.scannedTo = at + (stop - chunk);
      return;
    }
    at += got;
  }
  index.scannedTo = at;
}

// Brings the index up to the end of the file.
void updateIndex() {
  TextStream& file = state.brailleFile;
  LineIndex& index = state.lineIndex;
  long changedFrom = file.takeChangedFrom();
  if (index.openSerial != file.openSerial()) {
    index.openSerial = file.openSerial();
    index.checkpoints.clear();
    index.stride = index.firstStride;
    changedFrom = 0;
  }
  if (changedFrom > index.scannedTo && index.scannedTo >= 0) return;
  // Keep the checkpoints whose lines lie wholly before the first changed byte.
  while (!index.checkpoints.empty() && index.checkpoints.back() > changedFrom) index.checkpoints.pop_back();
  scanLineEnds();
}

}  // namespace

void positionFromOffset(long offset) {
  state.place.page = 0;
  state.place.line = 0;
  state.place.cell = 0;
  state.place.begunByWrap = false;  // what ended the line before is not known from the file
  state.place.countedElsewhere = false;
  TextStream& file = state.brailleFile;
  if (!file.isOpen()) return;
  if (state.place.linesPerPage <= 0 || offset <= BodyOffset) {
    countFrom(BodyOffset, 0, offset);  // nothing to shortcut
    return;
  }
  updateIndex();
  const LineIndex& index = state.lineIndex;
  const auto& checkpoints = index.checkpoints;
  const std::size_t before = std::upper_bound(checkpoints.begin(), checkpoints.end(), offset) - checkpoints.begin();
  countFrom(before == 0 ? BodyOffset : checkpoints[before - 1], static_cast<long>(before) * index.stride, offset);
}
