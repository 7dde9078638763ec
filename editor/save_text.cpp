// editor/save_text.cpp - V: rendered pages into a notation text file, and what both saves share.
#include "editor/save_text.h"

#include <cerrno>
#include <cstring>

#include "editor/browse.h"
#include "editor/browse_messages.h"
#include "editor/messages.h"
#include "frame/bounded.h"
#include "frame/messages.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/text_form.h"
#include "platform/console.h"
#include "platform/encoded_text.h"
#include "platform/file_replace.h"

namespace {

// The file of the save under way, written under a scratch name; one save at a time.
ReplacementFile saved;

// The text of one piece of a line, state.render.text: behind the page marker when the
// piece opens a page, and with the line-end mark only when it ends its line.
void writeTextPiece(bool opensLine, bool endsLine) {
  if (opensLine && state.place.line == 0) state.textFile.writeFormat(PageMarkerFormat, state.place.page + 1);
  const bool utf8 = state.settings.textUtf8 != 0;
  writeEncodedText(state.textFile, state.render.text, std::strlen(state.render.text), utf8);
  if (endsLine) writeEncodedText(state.textFile, LineEndMark, sizeof LineEndMark - 1, utf8);
}

// Every line starts in fresh modes, so the text of a page does not depend on the pages before it.
// A line longer than a read comes in pieces: it is one text line and counts once.
void writePages(std::int32_t n) {
  TextStream& file = state.brailleFile;
  file.seek(BodyOffset);
  state.place.page = 0;
  state.place.line = 0;
  char text[WorkLineSize];
  int length = 0;
  bool opensLine = true;
  while ((length = file.readLine(text, WorkLineSize)) > 0) {
    const bool endsLine = pieceEndsLine(text, length);
    if (n == 0 || n == state.place.page + 1) {
      renderFilePiece(text, length, opensLine);
      writeTextPiece(opensLine, endsLine);
    }
    if (endsLine) countPageLine();
    opensLine = endsLine;
  }
}

}  // namespace

void savePagesAsText(std::int32_t n) {
  if (n != 0) {
    consoleFormat(MsgSaveTextOnePage, n);
  } else {
    consolePrint(MsgSaveTextWhole);
  }
  if (!openSaveFile(MsgSaveTextAskName)) return;
  const long back = state.brailleFile.tell();
  writePages(n);
  state.render.text[0] = '\0';
  finishSaveFile(n, back);
}

bool isEditedFile(const char* name) { return state.brailleFile.isFile(name); }

bool openSaveFile(const char* prompt) {
  consolePrint(prompt);
  flushAllStreams();
  bool cancelled = false;
  if (!consoleReadAnswer(state.textFileName, NameSize, &cancelled)) state.textFileName[0] = '\0';
  if (cancelled) {  // Ctrl-C: no file, back to the mode
    consolePrint(MsgPromptCancelled);
    consolePrint("\n");
    return false;
  }
  cutAtLineEnd(state.textFileName);
  // A name cut at the buffer's size would name another file; the rest is no editor line.
  if (consoleLineGoesOn()) {
    consoleSkipLineRest();
    consolePrint(MsgSaveNameTooLong);
    return false;
  }
  // Opening it for writing would empty the very file about to be read.
  if (isEditedFile(state.textFileName)) {
    consolePrint(MsgSaveEditedFile);
    return false;
  }
  // The new file takes the name only once it is whole; a file another editor holds is left alone.
  if (!saved.begin(state.textFileName)) {
    if (errno == EWOULDBLOCK) {
      consolePrint(MsgErrorBusy);
      consoleFormat(" (%s)\n", state.textFileName);
    } else {
      consolePrint(MsgSaveCannotCreate);
    }
    return false;
  }
  if (!saved.openStream(state.textFile, "w")) {
    saved.abandon();
    consolePrint(MsgSaveCannotCreate);
    return false;
  }
  return true;
}

void finishSaveFile(std::int32_t n, long offset) {
  flushAllStreams();
  // A file that ends with a full page has no empty page behind it.
  if (state.place.page != 0 && state.place.line == 0) --state.place.page;
  // The error flag is sticky, so this covers every write since the file was opened.
  const long length = state.textFile.length();
  state.textFile.close();
  const bool written = !state.textFile.hasError() && saved.commit();
  if (!written) {
    saved.abandon();
    state.outcome.writeFailed = true;
    consolePrint(MsgSaveWriteFailed);
  } else if (n != 0) {
    consoleFormat(MsgSaveOnePageSize, n, length);
  } else {
    consoleFormat(MsgSaveWholeSize, state.place.page + 1, length);
  }
  state.brailleFile.seek(offset);
  if (written) consolePrint(MsgSaveDone);
}
