// editor/input_loop.cpp - the editor's console loop: commands, browse lines and typed cells.
#include "editor/input_loop.h"

#include <cstring>
#include <string>

#include "convert/drop_summary.h"
#include "editor/browse.h"
#include "editor/dispatcher.h"
#include "editor/messages.h"
#include "editor/six_key_entry.h"
#include "frame/bounded.h"
#include "frame/help.h"
#include "frame/messages.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/cell_writer.h"
#include "pagefile/header.h"
#include "pagefile/position.h"
#include "platform/console.h"
#include "platform/end_signals.h"
#include "platform/shift_jis.h"
#include "tables/cell_table.h"
#include "tables/dot_view.h"
#include "tables/drop_record.h"
#include "tables/notation_reader.h"
#include "tables/table_reader.h"
#include "tables/translate_line.h"

namespace {

constexpr char EndOfInputLine[] = ";";

// Prints the display text of a cell written, or holds it on the dot view.
void echoCell(std::uint8_t code, const char* text) {
  if (!dotViewOn()) {
    consolePrint(text);
    return;
  }
  state.editor.heldEcho.codes += static_cast<char>(code);
  state.editor.heldEcho.text += text;
}

// Prints the held echo, its patterns first when it shows cells, and then text. Without
// the dot view nothing is held, and this prints text alone.
void endEcho(const char* text) {
  HeldEcho& held = state.editor.heldEcho;
  if (!held.codes.empty()) printDotLine(held.codes.data(), held.codes.size());
  consolePrint(held.text.c_str());
  held.codes.clear();
  held.text.clear();
  consolePrint(text);
}

// A layout read from a header can leave no place for a cell or a line break; the token
// would then be handled again and again, so it is refused instead.
bool layoutTakes(NotationTokenKind token) {
  const bool linesFit = state.place.linesPerPage >= (state.editor.pageLine != 0 ? 2 : 1);
  return token == NotationTokenKind::LineEnd ? linesFit : linesFit && state.place.cellsPerLine >= 1;
}

// The display text of a code character, for the echo of cells a word wrap carried on.
const char* displayTextOf(std::uint8_t code) {
  const CellTable& table = currentCellTable();
  const int entry = table.byCode[code];
  return entry < 0 ? "" : table.entries[static_cast<std::size_t>(entry)].text.c_str();
}

void echoCarried(const CellWriter& writer) {
  for (int i = 0; i < writer.carriedCount(); ++i) {
    const std::uint8_t code = static_cast<std::uint8_t>(writer.carried()[i]);
    echoCell(code, displayTextOf(code));
  }
}

// A group the cell table lacks is dropped and moves nothing; a group that does not fit
// ends the line and stays (false), to be the first cell of the next one, behind the
// cells of its word when a word wrap carried them on.
bool writeDotGroup(CellWriter& writer, const NotationToken& group) {
  const CellFound cell = lookupCell(currentCellTable(), group.bits);
  if (cell.code == 0) {
    recordDroppedGroup(group.bits);
    return true;
  }
  switch (writer.writeCell(cell.code)) {
    case CellPlaced::Written: echoCell(cell.code, cell.text); break;
    case CellPlaced::Skipped: break;
    case CellPlaced::EndedLine: endEcho(MsgLoopLineBreak); break;
    case CellPlaced::LineFull:
      endEcho(MsgLoopLineBreak);
      echoCarried(writer);
      return false;
  }
  return true;
}

// Words are kept whole only at the end of the file: a wrap cuts the cells it carries on
// from there. Inside the file the writer keeps every line end where it is, and wraps
// words once it meets the end.
bool streamInsideFile() {
  TextStream& file = state.brailleFile;
  return file.tell() != file.length();
}

CellWriterOptions typingOptions() {
  CellWriterOptions options;
  options.pageLines = state.editor.pageLine != 0;
  options.numberedPageLines = state.settings.numberPageLines != 0;
  options.insideFile = streamInsideFile();
  options.wordWrap = state.settings.wordWrap != 0;
  return options;
}

// Writes the tokens of a translated line; true when it stopped at ";".
bool writeTokens(const TranslatedLine& line, CellWriter& writer) {
  NotationReader reader(line.text, line.text + WorkLineSize, true);
  for (NotationToken token = reader.peek(); token.kind != NotationTokenKind::End; token = reader.peek()) {
    if (token.kind == NotationTokenKind::Stop) return true;
    if (token.kind != NotationTokenKind::PageEnd && !layoutTakes(token.kind)) {
      reader.take(token);
      endEcho(MsgLoopRefused);
      continue;
    }
    if (writer.pageLineDue()) {
      writer.writePageLine();
      continue;  // the same token again, on line 1
    }
    if (token.kind == NotationTokenKind::LineEnd) {
      reader.take(token);
      writer.endLine();
      endEcho(MsgLoopLineBreak);
    } else if (token.kind == NotationTokenKind::PageEnd) {
      reader.take(token);
      endEcho(MsgLoopPageBreak);
      writer.fillPage();
    } else if (writeDotGroup(writer, token)) {
      reader.take(token);
    }
  }
  return false;
}

bool runTokenLoop(const TranslatedLine& line) {
  PagePlace place = placeOfRun();
  bool stopped = false;
  {
    CellWriter writer(state.brailleFile, place, typingOptions());
    stopped = writeTokens(line, writer);
    // Cells typed inside the file are stored as they go (a line they grow is a new file put
    // in place whole); what is appended from the end they met may tear, and is cut back to it.
    if (writer.endMetAt() >= 0) state.editor.storedLength = writer.endMetAt();
  }  // hands the place back
  storePlaceOfRun(place);
  return stopped;
}

// Translates length bytes of text; false when a pass had to cut the result at the
// buffer's size and the text can still be halved. What the translation dropped is
// recorded only once it is kept.
bool translateWhole(const char* text, std::size_t length, TranslatedLine& out) {
  char piece[WorkLineSize];
  std::memcpy(piece, text, length);
  piece[length] = '\0';
  translateLine(piece, out);
  if (out.cut) {
    const std::size_t half = shiftJisPieceLength(text, length, length / 2);
    if (half != 0 && half < length) return false;  // nothing smaller to try: it stays cut
  }
  recordTranslationLoss(out);
  return true;
}

// Writes the cells of typed text; a text whose translation would not fit the buffer is
// translated in two smaller pieces, each cut behind a blank or a "." where it can be.
LineOutcome writeTypedText(const char* text, std::size_t length) {
  TranslatedLine line;
  if (!translateWhole(text, length, line)) {
    const std::size_t half = shiftJisPieceLength(text, length, length / 2);
    if (writeTypedText(text, half) == LineOutcome::End) return LineOutcome::End;
    return writeTypedText(text + half, length - half);
  }
  if (std::strcmp(line.text, ".") == 0) consolePrint(MsgLoopNothing);
  if (line.text[0] != '\0') consoleFormat(MsgLoopLineNumber, state.place.line + 1);
  const bool ended = runTokenLoop(line);
  endEcho(state.place.cell != 0 ? MsgLoopLineEnd : "");  // "" still lets out what is held
  return ended ? LineOutcome::End : LineOutcome::GoOn;
}

// V, B and G leave page and line as they counted them (for "+" and the reports), a help
// letter as they were, while the stream stands at a line start or the end of the file:
// typing goes on from the stream.
void takePlaceFromStream() {
  if (!state.place.countedElsewhere) return;
  TextStream& file = state.brailleFile;
  const long at = file.tell();
  positionFromOffset(at);
  file.seek(at);
}

LineOutcome writeTypedLine(const char* typed) {
  if (state.editor.inputMode != 0) takePlaceFromStream();
  const std::size_t length = std::strlen(typed);
  if (length >= WorkLineSize) return writeTypedText(typed, WorkLineSize - 1);
  return writeTypedText(typed, length);
}

// A page next to the current one, read as if its number were typed; a count that
// wrapped below 0 names no page, and the first page is shown.
void showPageNear(int number) { showPageNumber(number < 0 ? 0 : number); }

// "/" and "*" show the page before and after the current one. A line that begins with a
// control character would write cells over the page shown, so it counts as an empty line.
LineOutcome handleBrowseLine(const char* line) {
  if (line[0] == '/') {
    showPageNear(state.place.page);
    return LineOutcome::GoOn;
  }
  if (line[0] == '*') {
    showPageNear(state.place.page + 2);
    return LineOutcome::GoOn;
  }
  const unsigned char first = static_cast<unsigned char>(line[0]);
  if (first >= 0x20 && first != ';') {
    browsePageCommand(line);
    return LineOutcome::GoOn;
  }
  return writeTypedLine(first == ';' ? line : "");
}

LineOutcome handleLine(const char* line) {
  if (line[0] == '$' || line[0] == '-') {
    if (dispatchCommand(line) == LineOutcome::GoOn) return LineOutcome::GoOn;
    return writeTypedLine(EndOfInputLine);  // the end command ends as a typed ";" does, echo and all
  }
  if (line[0] == '+') {
    state.editor.inputMode = 0;
    showPageNear(state.place.page + 1);
    return LineOutcome::GoOn;
  }
  if (state.editor.inputMode == 0) return handleBrowseLine(line);
  return writeTypedLine(line);
}

// The line that input left unfinished is the last line of the file, wherever an
// overwrite left the stream: a line end written there would go over cells.
void closeLastLine() {
  TextStream& file = state.brailleFile;
  const long length = file.length();
  if (file.tell() != length || state.place.countedElsewhere) {
    positionFromOffset(length);
    file.seek(length);
  }
  if (state.place.cell == 0) return;
  file.writeByte('\n');
  consolePrint(MsgLoopLineEnd);
}

// A failed flush can stop anywhere in what a console line wrote, between the CR and the
// LF of a line end too: what the file got of it goes, so that the line is either whole
// in the file or not there, and what is typed next does not run on from a torn piece.
void dropTornWrites(TextStream& file) {
  const long length = file.length();
  const long stored = state.editor.storedLength;
  if (stored >= BodyOffset && length > stored) {
    file.truncate(stored);
    return;
  }
  char last = 0;  // nothing known to go back to: at least no lone CR stays
  if (length > BodyOffset && file.readStoredBytes(length - 1, &last, 1) == 1 && last == '\r') {
    file.truncate(length - 1);
  }
}

// Cells that could not be stored (a full disk) must not look written: every line whose
// writes failed says so. The stream then goes on from what the file really holds, so
// that the lines typed once there is room again are stored.
void reportWriteFailure() {
  TextStream& file = state.brailleFile;
  if (!file.hasError()) return;
  state.outcome.writeFailed = true;
  consolePrint(MsgErrorWrite);
  consoleFormat(" (%s)\n", state.brailleFileName);
  flushConsole();  // seen before the next line is typed
  file.clearError();
  dropTornWrites(file);
  file.clearError();
  const long length = file.length();
  if (state.editor.inputMode != 0) {
    positionFromOffset(length);
    file.seek(length);
    state.place.begunByWrap = false;
  } else if (file.tell() > length) {
    file.seek(length);
  }
}

// The header's count is brought up to date whenever the file changed in the run (G, a
// layout, typing before "$23"), not only when the input ends in input mode.
void finishInput() {
  if (!saveConsoleHistory()) consoleError(MsgLoopHistoryNotSaved);
  const bool counted = state.editor.inputMode != 0 || state.brailleFile.wasWritten();
  if (state.editor.inputMode != 0) closeLastLine();
  if (counted) updatePageCount();
  if (state.editor.inputMode != 0) consoleFormat(MsgLoopPageCount, state.place.page);
  saveLastFileName();
  flushAllStreams();
  reportWriteFailure();
}

// After each console line: what its conversion and translation dropped, on standard error.
void reportLineLoss() {
  recordEncodingLoss(takeConsoleLoss());
  finishDropReport();
}

// Input mode on a terminal may take its lines as six-key chords; browse mode stays line-based.
bool readConsoleLine(char (&typed)[WorkLineSize]) {
  consoleSetPrompt(state.editor.inputMode != 0 ? MsgLoopPromptInput : MsgLoopPromptBrowse);
  const bool read = state.editor.inputMode != 0 && sixKeyEntryOn() ? readSixKeyLine(typed, WorkLineSize)
                                                           : consoleReadLine(typed, WorkLineSize);
  consoleSetPrompt("");  // the name and layout prompts ask in words of their own
  return read;
}

// One line on standard error when the history cannot be had; the run goes on without it.
void startLineEditing() {
  switch (consoleStartLineEditing()) {
    case ConsoleHistory::Unusable: consoleError(MsgLoopHistoryUnusable); break;
    case ConsoleHistory::Link:
      consoleError((std::string(MsgLoopHistoryLink) + " " + consoleHistoryPath() + "\n").c_str());
      break;
    case ConsoleHistory::NotAFile:
      consoleError((std::string(MsgLoopHistoryNotAFile) + " " + consoleHistoryPath() + "\n").c_str());
      break;
    default: break;
  }
}

}  // namespace

void runEditorLoop() {
  char typed[WorkLineSize];  // a longer console line comes in pieces, cut between characters
  long lineNumber = 0;       // console lines read, for the reports on what was dropped
  bool goesOn = false;       // the piece before was cut from a typed line: this one goes on with it
  startLineEditing();
  for (;;) {
    flushAllStreams();  // the file on disk holds every cell while we wait for the user
    reportWriteFailure();
    state.editor.storedLength = state.brailleFile.length();
    if (endSignal() != 0) break;  // Ctrl-C, a kill or a closed terminal: the end steps follow
    if (!goesOn) startDropReport(++lineNumber);
    const bool continued = goesOn;
    if (!readConsoleLine(typed)) break;
    goesOn = consoleLineGoesOn();
    cutAtLineEnd(typed);
    LineOutcome outcome = LineOutcome::GoOn;
    if (continued) {
      outcome = writeTypedLine(typed);
    } else {
      const bool typedCells = state.editor.inputMode != 0 && typed[0] != '$' && typed[0] != '-' && typed[0] != '+';
      if (goesOn && !typedCells) {
        consoleSkipLineRest();  // a command is one line: what passes the buffer is not cells
        goesOn = false;
      }
      outcome = handleLine(typed);
    }
    if (!goesOn || outcome == LineOutcome::End) reportLineLoss();
    if (outcome == LineOutcome::End) break;
  }
  if (state.conversion.dropReport.recording) reportLineLoss();
  finishInput();
}
