// editor/page_lines.cpp - G: the file rebuilt with page lines beside the old one, then put in its place.
#include "editor/page_lines.h"

#include <cstring>
#include <string>

#include "editor/browse.h"
#include "editor/browse_messages.h"
#include "editor/save_text.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/cell_writer.h"
#include "pagefile/page_line.h"
#include "platform/console.h"
#include "platform/file_replace.h"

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
// The piece read is the last of its line: no page line goes between its pieces.
bool endsLine(const LineRead& read) { return pieceEndsLine(read.text, read.length); }
// A piece as it was read, its line end ended as a line end.
void writeScratch(CellWriter& out, const LineRead& read) {
  const bool ends = read.text[read.length - 1] == '\n';
  out.copyCells(read.text, static_cast<std::size_t>(ends ? read.length - 1 : read.length));
  if (ends) out.endLine();
}

// Numbered page lines carry the number of the page they open.
void writePageLine(CellWriter& out, long number) {
  if (state.settings.numberPageLines == 0) {
    out.copyCells(InsertedPageLine, sizeof InsertedPageLine - 2);  // its line end as a line end
    out.endLine();
    return;
  }
  char text[PageLineSize];
  formatPageLine(text, number, state.place.cellsPerLine, true);
  out.copyCells(text, std::strlen(text) - 1);
  out.endLine();
}

// Every page of the new layout opens with a page line, which takes one of its places.
void copyWithEveryPageLine(CellWriter& out) {
  LineRead read;
  bool opensLine = true;
  while (readBrailleLine(read)) {
    if (opensLine) {
      ++state.place.line;
      if (state.place.line == 1) {
        writePageLine(out, state.place.page + 1L);
        ++state.place.line;
      }
    }
    writeScratch(out, read);
    opensLine = endsLine(read);
    if (opensLine && state.place.line == state.place.linesPerPage) {
      ++state.place.page;
      state.place.line = 0;
    }
  }
}

// The page line goes before the first line of page n as the file is paged now.
void copyWithOnePageLine(CellWriter& out, std::int32_t n) {
  const long before = n >= 1 ? static_cast<long>(n - 1) * state.place.linesPerPage : -1;
  long lines = 0;
  LineRead read;
  bool opensLine = true;
  while (readBrailleLine(read)) {
    if (opensLine && lines++ == before) {
      writePageLine(out, n);
      countPageLine();
    }
    writeScratch(out, read);
    opensLine = endsLine(read);
    if (opensLine) countPageLine();
  }
}

// The header line as it stands; the page count is brought up to date when the run ends.
bool copyHeader() {
  char header[HeaderLength];
  if (state.brailleFile.readStoredBytes(0, header, HeaderLength) != HeaderLength) return false;
  return state.tmpFile.write(header, HeaderLength) && state.tmpFile.writeText("\n");
}

// A 0x1A ends every read of a text file, so a page area holding one would lose what
// follows it: only an area read to its last byte may replace the old one.
bool readToTheEnd() { return state.brailleFile.tell() == state.brailleFile.length(); }

// The new file stands complete beside the old one, locked as the edited file is, before
// it is renamed over it; the edited stream then goes on in it.
bool replaceEditedFile(ScratchFile& scratch) {
  flushAllStreams();
  if (state.tmpFile.hasError() || !scratch.putInPlace()) return false;
  state.brailleFile.swapFiles(state.tmpFile);
  state.tmpFile.close();  // the old file, gone from the directory; its lock goes with it
  return true;
}

}  // namespace

void insertPageLines(std::int32_t n) {
  if (n != 0) {
    consoleFormat(MsgPageLinesOnePage, n);
  } else {
    consolePrint(MsgPageLinesAll);
  }
  ScratchFile scratch;  // locked while it lives; removed unless put in place
  if (!scratch.create(state.brailleFileName) || !state.tmpFile.adopt(scratch.descriptor(), "r+")) {
    state.outcome.writeFailed = true;  // the new file could not be begun beside the old one
    consolePrint(MsgSaveCannotCreate);
    return;
  }
  TextStream& file = state.brailleFile;
  const long entry = file.tell();
  const bool headerCopied = copyHeader();
  file.seek(BodyOffset);
  state.place.page = 0;
  state.place.line = 0;
  {
    // The copy counts its pages itself, in the run's place: G keeps the lines where they are.
    PagePlace copied = startOfBody();
    CellWriter out(state.tmpFile, copied, CellWriterOptions{});
    if (n == 0) {
      copyWithEveryPageLine(out);
    } else {
      copyWithOnePageLine(out, n);
    }
  }  // all written through to the new file
  const bool whole = readToTheEnd();
  const bool saved = headerCopied && whole && replaceEditedFile(scratch);
  if (!saved) {
    state.tmpFile.close();
    const std::string scratchName = scratch.path();
    scratch.remove();
    file.seek(entry);
    if (whole) state.outcome.writeFailed = true;
    if (scratch.nameTaken()) {
      consoleFormat(MsgPageLinesScratchTaken, scratchName.c_str());
    } else {
      consolePrint(whole ? MsgSaveWriteFailed : MsgPageLinesEndMark);
    }
    return;
  }
  file.seek(file.length());
  // Every page now opens with a page line: pages typed on at the end (W) open with one too.
  if (n == 0) state.editor.pageLine = 1;
  consolePrint(MsgSaveDone);
}
