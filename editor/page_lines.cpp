// editor/page_lines.cpp - G: the page area rebuilt with page lines in TENJI.TMP, then written back.
#include "editor/page_lines.h"

#include "editor/browse.h"
#include "editor/browse_messages.h"
#include "editor/save_text.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/page_line.h"
#include "platform/console.h"

namespace {

constexpr char InsertedPageLine[] = "  \n";  // two blank cells, unlike the page line typed in the editor

// One line of the braille file, or a piece of at most 1023 bytes of a longer one.
struct LineRead {
  char text[WorkLineSize];
  int length = 0;
};

bool readBrailleLine(LineRead& read) {
  read.length = state.brailleFile.readLine(read.text, WorkLineSize);
  return read.length > 0;
}
void writeScratch(const LineRead& read) { state.tmpFile.write(read.text, static_cast<std::size_t>(read.length)); }

// Numbered page lines carry the number of the page they open.
void writePageLine(long number) {
  if (state.numberPageLines == 0) {
    state.tmpFile.writeText(InsertedPageLine);
    return;
  }
  char text[PageLineSize];
  formatPageLine(text, number, state.cellsPerLine, true);
  state.tmpFile.writeText(text);
}

// Every page of the new layout opens with a page line, which takes one of its places.
void copyWithEveryPageLine() {
  LineRead read;
  while (readBrailleLine(read)) {
    ++state.line;
    if (state.line == 1) {
      writePageLine(state.page + 1L);
      ++state.line;
    }
    writeScratch(read);
    if (state.line == state.linesPerPage) {
      ++state.page;
      state.line = 0;
    }
  }
}

// The page line goes before the first line of page n as the file is paged now.
void copyWithOnePageLine(std::int16_t n) {
  const long before = n >= 1 ? static_cast<long>(n - 1) * state.linesPerPage : -1;
  long lines = 0;
  LineRead read;
  while (readBrailleLine(read)) {
    if (lines++ == before) {
      writePageLine(n);
      countPageLine();
    }
    writeScratch(read);
    countPageLine();
  }
}

// Makes the file as long as the new page area first: a full disk then shows before a
// byte of the old page area is overwritten, and the file is cut back as it was.
bool growTo(long newLength) {
  TextStream& file = state.brailleFile;
  const long oldLength = file.length();
  if (newLength <= oldLength) return true;
  file.seek(oldLength);
  for (long at = oldLength; at < newLength; ++at) file.writeByte(' ');
  if (file.flush()) return true;
  file.truncate(oldLength);
  return false;
}

// Copies TENJI.TMP over the page area; false when the braille file could not take it.
bool writeBack() {
  TextStream& file = state.brailleFile;
  const long newLength = BodyOffset + state.tmpFile.length();
  if (!growTo(newLength)) return false;
  state.tmpFile.seek(0);
  file.seek(BodyOffset);
  char text[WorkLineSize];
  int length = 0;
  while (file.tell() < newLength && (length = state.tmpFile.readLine(text, WorkLineSize)) > 0) {
    file.write(text, static_cast<std::size_t>(length));
  }
  const bool whole = file.tell() == newLength;
  flushAllStreams();
  if (!whole || file.hasError()) return false;
  // Stray CR bytes or a 0x1A inside the old area leave the new one shorter: nothing old may show behind it.
  if (file.length() > newLength) file.truncate(newLength);
  return !file.hasError();
}

// A device named TENJI.TMP (/dev/full, /dev/zero) may swallow the writes or read back
// without end; only a file that holds exactly what was written is copied back.
bool scratchHoldsCopy() {
  return !state.tmpFile.hasError() && state.tmpFile.length() == state.tmpFile.tell();
}

// TENJI.TMP created empty for reading and writing; never the file being edited.
bool openScratchFile() {
  if (isEditedFile(state.tmpPath)) return false;
  return state.tmpFile.open(state.tmpPath, "w+");
}

}  // namespace

void insertPageLines(std::int16_t n) {
  if (n != 0) {
    consoleFormat(MsgPageLinesOnePage, n);
  } else {
    consolePrint(MsgPageLinesAll);
  }
  if (!openScratchFile()) {
    consolePrint(MsgSaveCannotCreate);
    return;
  }
  TextStream& file = state.brailleFile;
  const long entry = file.tell();
  file.seek(BodyOffset);
  state.page = 0;
  state.line = 0;
  if (n == 0) {
    copyWithEveryPageLine();
  } else {
    copyWithOnePageLine(n);
  }
  flushAllStreams();
  // The braille file is touched only once the whole new page area is safely in TENJI.TMP.
  const bool saved = scratchHoldsCopy() && writeBack();
  if (!saved) file.seek(entry);
  state.tmpFile.truncate(0);
  flushAllStreams();
  state.tmpFile.close();
  consolePrint(saved ? MsgSaveDone : MsgSaveWriteFailed);
}
