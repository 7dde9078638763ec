// editor/save_braille.cpp - B: the header line and the chosen pages copied into a new BASE file.
#include "editor/save_braille.h"

#include "editor/browse.h"
#include "editor/browse_messages.h"
#include "editor/save_text.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "platform/console.h"

namespace {

// Both streams are text streams: CR LF is read as "\n" and written back as CR LF.
void copyLine(const char* text, int length) { state.textFile.write(text, static_cast<std::size_t>(length)); }

// The copied header counts the pages of the edited file as it stood; the new file's
// header counts its own lines' pages.
void writeOwnPageCount(long lines) {
  if (state.place.linesPerPage <= 0) return;
  long pages = (lines + state.place.linesPerPage - 1) / state.place.linesPerPage;
  if (pages < 1) pages = 1;
  if (pages > MaxPageCount) pages = MaxPageCount;
  state.textFile.seek(PageCountOffset);
  state.textFile.writeFormat("%04ld", pages);
}

// The whole file is read even when page n is done, so that the counters reach its end.
void copyPages(std::int32_t n) {
  TextStream& file = state.brailleFile;
  file.seek(0);
  char text[WorkLineSize];
  const int headerLength = file.readLine(text, WorkLineSize);
  copyLine(text, headerLength);  // the header, its count written anew below
  const bool wholeHeader = headerLength == HeaderLength + 1 && text[HeaderLength] == '\n';
  state.place.page = 0;
  state.place.line = 0;
  long copied = 0;  // lines of the new file; a line longer than a read counts once, in pages too
  int length = 0;
  while ((length = file.readLine(text, WorkLineSize)) > 0) {
    const bool endsLine = pieceEndsLine(text, length);
    if (n == 0 || n == state.place.page + 1) {
      copyLine(text, length);
      if (endsLine) ++copied;
    }
    if (endsLine) countPageLine();
  }
  if (wholeHeader) writeOwnPageCount(copied);
}

}  // namespace

void savePagesAsBraille(std::int32_t n) {
  if (n != 0) {
    consoleFormat(MsgSaveBrailleOnePage, n);
  } else {
    consolePrint(MsgSaveBrailleWhole);
  }
  if (!openSaveFile(MsgSaveBrailleAskName)) return;
  const long back = state.brailleFile.tell();
  copyPages(n);
  finishSaveFile(n, back);
}
