// editor/edit_commands.cpp - corrections of the last line while it is being typed.
//
// After the common preparation the stream stands at the end of the file, `cell` counts
// the cells of the last line and that line starts at length - cell. Only the join writes
// before that start, inside the line before, so the header is never touched.
#include "editor/edit_commands.h"

#include <cstring>

#include "editor/messages.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/position.h"
#include "platform/console.h"

namespace {

constexpr char JoinMark = '\t';  // stands in for the line end while two lines are read as one
constexpr int LineEndBytes = 2;  // CR LF

TextStream& file() { return state.brailleFile; }

// Flushes the changes; false when the file could not take them, so that no success is claimed.
bool flushChanges() {
  flushAllStreams();
  return !file().hasError();
}

// True when the stored bytes at offset are exactly CR LF (the stream drops CR on reading).
bool isCrLfAt(long offset) {
  char text[3];
  if (offset < 0 || !file().seek(offset)) return false;
  const int length = file().readLine(text, sizeof text);
  return length == 1 && text[0] == '\n' && file().tell() == offset + LineEndBytes;
}

bool isLfAt(long offset) {
  char text[2];
  if (offset < 0 || !file().seek(offset)) return false;
  return file().readLine(text, sizeof text) == 1 && text[0] == '\n';
}

// The stream must stand on the last line; then it goes to the end of the file and the
// position describes the end. Returns the file length, or -1 when the group refuses.
long prepareLastLine() {
  TextStream& stream = file();
  const long at = stream.tell();
  char ahead[TableLineSize];  // a table line's limit: the test looks no further than that
  stream.readLine(ahead, TableLineSize);
  stream.seek(at);
  if (std::strchr(ahead, '\n') != nullptr) return -1;
  const long length = stream.length();
  stream.seek(length);
  positionFromOffset(length);
  // A byte 0x1A ends what can be read before the end of the file: its end is not known.
  if (stream.tell() != length) {
    stream.seek(length);
    return -1;
  }
  return length;
}

// The 0-based cell that the command's argument names; -1 for an argument below 0 or none.
int targetCell(std::optional<std::int16_t> argument) {
  if (!argument.has_value() || *argument < 0) return -1;
  return *argument == 0 ? 0 : *argument - 1;
}

std::int16_t deleteLastCell(long length) {
  if (length <= BodyOffset || state.place.cell == 0) return -1;
  --length;
  --state.place.cell;
  file().truncate(length);
  if (!flushChanges()) return -1;
  file().seek(length);
  consolePrint(MsgEditCellDeleted);
  return 11;
}

std::int16_t deleteLastLineCells(long length) {
  if (length <= BodyOffset || state.place.cell == 0) return -1;
  length -= state.place.cell;
  state.place.cell = 0;
  file().truncate(length);
  if (!flushChanges()) return -1;
  file().seek(length);
  consolePrint(MsgEditLineDeleted);
  return 12;
}

// Another tool may have ended the file with a bare LF: only the bytes of the line end go.
std::int16_t deleteFinalLineEnd(long length) {
  if (length <= BodyOffset || state.place.cell != 0) return -1;
  long cut = length;
  if (isCrLfAt(length - LineEndBytes)) cut -= LineEndBytes;
  else if (isLfAt(length - 1)) cut -= 1;
  file().seek(length);
  if (cut == length || cut < BodyOffset) return -1;
  file().truncate(cut);
  if (!flushChanges()) return -1;
  positionFromOffset(cut);
  consolePrint(MsgEditLineEndDeleted);
  return 13;
}

// The joined line must come back from one read, or its start and length would be those
// of its last piece.
bool joinedLineIsWhole(long start, long joinAt) {
  if (start > joinAt) return false;
  return start == BodyOffset || isCrLfAt(start - LineEndBytes);
}

// Reads the joined line from start into joined; false unless every stored byte came
// back (a CR or a NUL inside it would shift the places of the join marks).
bool readJoinedLine(long start, long length, long mark, char (&joined)[WorkLineSize]) {
  file().seek(start);
  file().readLine(joined, WorkLineSize);
  if (static_cast<long>(std::strlen(joined)) != length - start) return false;
  return joined[mark] == JoinMark && joined[mark + 1] == JoinMark;
}

void putLineEndBack(long joinAt, long length) {
  file().seek(joinAt);
  file().writeByte('\n');
  flushAllStreams();
  positionFromOffset(length);
}

// Writes the joined line from start on: the join marks at mark and mark + 1 give way to
// a line end after breakAfter (or in their own place when breakAfter < 0).
void writeRebrokenLine(const char* joined, long start, long mark, long breakAfter) {
  TextStream& stream = file();
  stream.seek(start);
  const long length = static_cast<long>(std::strlen(joined));
  for (long i = 0; i < length; ++i) {
    if (i == mark || i == mark + 1) {
      if (breakAfter < 0 && i == mark) stream.writeByte('\n');
      continue;
    }
    stream.writeByte(joined[i]);
    if (i == breakAfter) stream.writeByte('\n');
  }
}

// The line before and the last line, read as one, are broken again after the last blank.
std::int16_t joinLines(long length) {
  if (state.place.line < 2) return -1;  // the line before is on the same page
  const long joinAt = length - state.place.cell - LineEndBytes;
  if (!isCrLfAt(joinAt)) {
    file().seek(length);
    return -1;
  }
  file().seek(joinAt);
  file().writeByte(JoinMark);
  file().writeByte(JoinMark);
  flushAllStreams();
  positionFromOffset(length);
  const long start = length - state.place.cell;
  char joined[WorkLineSize];
  if (!joinedLineIsWhole(start, joinAt) || !readJoinedLine(start, length, joinAt - start, joined)) {
    putLineEndBack(joinAt, length);
    return -1;
  }
  const char* lastBlank = std::strrchr(joined, ' ');
  const long breakAfter = lastBlank == nullptr ? -1 : lastBlank - joined;
  writeRebrokenLine(joined, start, joinAt - start, breakAfter);
  if (!flushChanges()) return -1;
  positionFromOffset(length);
  if (breakAfter >= 0) consolePrint(MsgEditJoined);
  return 14;
}

// Pads the last line with blanks up to cell t and puts the stream there; false when the
// blanks could not be written.
bool moveToCell(long length, int t) {
  const long start = length - state.place.cell;
  for (; t > state.place.cell; ++state.place.cell) file().writeByte(' ');
  if (!flushChanges()) return false;
  state.place.cell = t;
  file().seek(start + t);
  return true;
}

std::int16_t overwriteFrom(long length, int t) {
  if (length < BodyOffset || !moveToCell(length, t)) return -1;
  consoleFormat(MsgEditOverwrite, t + 1);
  return 15;
}

// The rest of the last line is at most one piece of it, so it fits one read whole.
std::int16_t insertBlank(long length, int t) {
  if (length < BodyOffset || !moveToCell(length, t)) return -1;
  consoleFormat(MsgEditInsert, t + 1);
  TextStream& stream = file();
  const long at = stream.tell();
  char after[WorkLineSize];
  const int rest = stream.readLine(after, WorkLineSize);
  if (rest > 0) {
    stream.seek(at);
    stream.writeByte(' ');
    stream.write(after, static_cast<std::size_t>(rest));
    if (!flushChanges()) return -1;
  }
  stream.seek(at);
  return 16;
}

std::int16_t deleteCellAt(long length, int t) {
  if (length <= BodyOffset) return -1;
  TextStream& stream = file();
  const long start = length - state.place.cell;
  if (t > state.place.cell) t = state.place.cell;  // no blanks are added
  state.place.cell = t;
  const long at = start + t;
  stream.seek(at);
  consoleFormat(MsgEditDeleteAt, t + 1);
  char after[WorkLineSize];
  const int rest = stream.readLine(after, WorkLineSize);
  stream.seek(at);
  if (rest == 0) return 17;
  stream.write(after + 1, static_cast<std::size_t>(rest - 1));
  stream.truncate(length - 1);
  if (!flushChanges()) return -1;
  positionFromOffset(length - 1);
  return 17;
}

std::int16_t goToEnd(long length) {
  file().seek(length);
  consolePrint(MsgEditEndOfFile);
  return 18;
}

}  // namespace

std::int16_t editCommand(std::int16_t n, std::optional<std::int16_t> argument) {
  const bool takesCell = n == 15 || n == 16 || n == 17;
  const int t = takesCell ? targetCell(argument) : 0;
  if (t < 0) return -1;  // before the start of the last line: refused before anything moves
  const long length = prepareLastLine();
  if (length < 0) return -1;
  switch (n) {
    case 11: return deleteLastCell(length);
    case 12: return deleteLastLineCells(length);
    case 13: return deleteFinalLineEnd(length);
    case 14: return joinLines(length);
    case 15: return overwriteFrom(length, t);
    case 16: return insertBlank(length, t);
    case 17: return deleteCellAt(length, t);
    case 18: return goToEnd(length);
    default: return -1;
  }
}
