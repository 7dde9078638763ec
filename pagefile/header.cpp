// pagefile/header.cpp - creating, checking and updating the header line.
#include "pagefile/header.h"

#include <cstring>

#include "frame/bounded.h"
#include "frame/decimal.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/messages.h"
#include "pagefile/position.h"
#include "platform/console.h"

namespace {

// Only the eight digits at the end are ever read back, so the filler is not checked.
bool hasHeaderShape(const char* text) {
  if (std::strlen(text) != HeaderLength) return false;
  for (int i = PageCountOffset; i < HeaderLength; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// The counts are rewritten at their stored offsets; a CR inside the line would shift the
// text against them, and the rewrite would break the header. The body is read from behind
// CR LF; a header ended by LF alone, or cut short by a NUL, would misplace the body.
bool countsAtTheirOffsets(TextStream& file) {
  char stored[BodyOffset];
  const long length = file.readStoredBytes(0, stored, BodyOffset);
  if (length < HeaderLength || std::memchr(stored, '\r', HeaderLength) != nullptr) return false;
  if (length == HeaderLength) return true;  // cut off before its line end, which is added
  return length == BodyOffset && stored[HeaderLength] == '\r' && stored[HeaderLength + 1] == '\n';
}

// Two digits each: a value the header cannot hold would shift the header and break it.
int headerPart(int value) { return value < 0 ? 0 : value > MaxLayoutPart ? MaxLayoutPart : value; }

void createHeader() {
  TextStream& file = state.brailleFile;
  char filler[FillerLength];
  std::memset(filler, ' ', sizeof filler);
  file.write(filler, sizeof filler);
  if (state.settings.layoutCode >= MinLayoutCode) applyLayoutCode(state.settings.layoutCode);
  file.writeFormat("0001%02d%02d\n", headerPart(state.place.cellsPerLine), headerPart(state.place.linesPerPage));
  flushAllStreams();
}

}  // namespace

int readOrCreateHeader() {
  TextStream& file = state.brailleFile;
  char text[WorkLineSize];
  const int length = file.readLine(text, WorkLineSize);
  const bool lineEnded = length > 0 && text[length - 1] == '\n';
  cutAtLineEnd(text);
  if (text[0] == '\0') {
    // An empty first line in a file that holds bytes would put a header inside its text.
    if (file.length() != 0) return 1;
    file.seek(0);
    createHeader();
    return 0;
  }
  if (!hasHeaderShape(text) || !countsAtTheirOffsets(file)) return 1;
  applyLayoutCode(readDecimal<std::int16_t>(text + LayoutOffset).value_or(0));  // four bytes: it fits
  // A header cut off before its line end would take the first cells into the header line.
  if (!lineEnded && file.tell() == file.length()) {
    file.writeText("\n");
    file.flush();
  }
  return 0;
}

void updatePageCount() {
  flushAllStreams();
  TextStream& file = state.brailleFile;
  positionFromOffset(file.length());
  // A page that has begun counts, an unfinished line 0 included.
  if (state.place.line != 0 || state.place.cell != 0) ++state.place.page;
  if (state.place.page <= 0) state.place.page = 1;
  int count = state.place.page;
  if (count > MaxPageCount) {
    consoleFormat(MsgPageCountCapped, count);
    count = MaxPageCount;
  }
  file.seek(PageCountOffset);
  file.writeFormat("%04d", count);
  file.flush();
}

void applyLayoutCode(int code) {
  state.place.cellsPerLine = static_cast<std::int16_t>(layoutCells(code));
  state.place.linesPerPage = static_cast<std::int16_t>(layoutLines(code));
}
