// editor/save_braille.cpp - B: the header line and the chosen pages copied into a new BASE file.
#include "editor/save_braille.h"

#include "editor/browse.h"
#include "editor/browse_messages.h"
#include "editor/save_text.h"
#include "frame/run_state.h"
#include "platform/console.h"

namespace {

// Both streams are text streams: CR LF is read as "\n" and written back as CR LF.
void copyLine(const char* text, int length) { state.textFile.write(text, static_cast<std::size_t>(length)); }

// The whole file is read even when page n is done, so that the counters reach its end.
void copyPages(std::int16_t n) {
  TextStream& file = state.brailleFile;
  file.seek(0);
  char text[WorkLineSize];
  copyLine(text, file.readLine(text, WorkLineSize));  // the header, as it stands
  state.page = 0;
  state.line = 0;
  int length = 0;
  while ((length = file.readLine(text, WorkLineSize)) > 0) {
    if (n == 0 || n == state.page + 1) copyLine(text, length);
    countPageLine();
  }
}

}  // namespace

void savePagesAsBraille(std::int16_t n) {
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
