// editor/six_key_entry.cpp - chords read key by key, shown live, handed on as Notation.
#include "editor/six_key_entry.h"

#include <signal.h>

#include <cstddef>
#include <string>
#include <vector>

#include "editor/chord_decoder.h"
#include "frame/run_state.h"
#include "platform/console.h"
#include "platform/key_input.h"
#include "platform/terminal.h"
#include "tables/cell_table.h"
#include "tables/dot_view.h"
#include "tables/table_reader.h"

namespace {

constexpr int QueryTimeoutMs = 200;  // a terminal that has not answered by then lacks the protocol
constexpr int EscapeWaitMs = 50;     // an ESC with nothing behind it for this long is the Esc key
// Disambiguated keys, event types, alternate keys, every key as a report, its text.
constexpr int KeyboardFlags = 1 | 2 | 4 | 8 | 16;
constexpr int ReadSize = 256;
constexpr char ClearToEnd[] = "\x1b[K";

enum class LineEnd { Entered, HandedOver, Recalled, InputEnded, Interrupted, Quit, Suspended, NoRawMode };

// The line being built.
struct ChordLine {
  std::vector<int> cells;        // dot bits of each cell
  std::size_t notationSize = 0;  // bytes of their Notation
  std::size_t room = 0;          // Notation bytes that fit the line buffer
  std::string handover;          // HandedOver: what the ordinary line starts with
  bool pasting = false;          // between the marks of a paste: its text is gathered
};

std::size_t groupSize(int dots) {
  std::size_t digits = 0;
  for (int bits = dots; bits != 0; bits &= bits - 1) ++digits;
  return (digits == 0 ? 1 : digits) + 1;  // the blank cell is "0."
}

std::string notation(const std::vector<int>& cells) {
  std::string text;
  for (int dots : cells) {
    if (dots == 0) text += '0';
    for (int dot = 0; dot < 6; ++dot) {
      if ((dots & (1 << dot)) != 0) text += static_cast<char>('1' + dot);
    }
    text += '.';
  }
  return text;
}

// Columns a Shift-JIS text takes: a double-byte character two, any other byte one.
int textColumns(const std::string& text) {
  int columns = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (lead && i + 1 < text.size()) ++i;
    columns += lead ? 2 : 1;
  }
  return columns;
}

// The cells that fit the terminal's width, taken from the end of the line: their code
// characters and display texts, as the echo of the line will show them.
void visibleCells(const std::vector<int>& cells, std::string& codes, std::string& kana) {
  const CellTable& table = currentCellTable();
  const bool dots = dotViewOn();
  int left = terminalColumns() - 1 - textColumns(consolePrompt()) - (dots ? 1 : 0);
  std::vector<std::string> texts;
  for (std::size_t i = cells.size(); i-- > 0;) {
    const CellFound cell = lookupCell(table, cells[i]);
    const std::string text = cell.text;
    const int width = textColumns(text) + (dots ? 1 : 0);
    if (width > left) break;
    left -= width;
    texts.push_back(text);
    codes.insert(codes.begin(), static_cast<char>(cell.code));
  }
  for (std::size_t i = texts.size(); i-- > 0;) kana += texts[i];
}

void showLine(const ChordLine& line) {
  std::string codes, kana;
  visibleCells(line.cells, codes, kana);
  consolePrint("\r");
  consolePrint(consolePrompt());  // drawn as the line editor draws its lines
  if (dotViewOn() && !codes.empty()) {
    consoleWriteUtf8(dotPatterns(codes.data(), codes.size()));
    consolePrint(" ");
  }
  consolePrint(kana.c_str());
  consolePrint(ClearToEnd);
  flushConsole();
}

// The text of keys typed ahead behind the one that handed the line over.
std::string typedAhead(KeyParser& parser) {
  std::string text;
  KeyEvent key;
  while (parser.next(key)) {
    if (key.action == KeyAction::Release) continue;
    if (key.kind == KeyKind::Text) text += key.text;
    if (key.kind == KeyKind::Enter) text += '\n';
  }
  return text + parser.takeRest();
}

// A key inside a paste, or one of its marks; true when the paste ends the line, which
// then goes on as an ordinary line of the cells before and the text pasted.
bool takePasted(const KeyEvent& key, ChordLine& line, LineEnd& end) {
  if (key.kind == KeyKind::PasteStart) {
    line.pasting = true;
    line.handover = notation(line.cells);
    return false;
  }
  if (key.kind == KeyKind::PasteEnd) {
    line.pasting = false;
    end = LineEnd::HandedOver;
    return true;
  }
  if (key.action == KeyAction::Release) return false;
  if (key.kind == KeyKind::Text) line.handover += key.text;
  if (key.kind == KeyKind::Enter) line.handover += '\n';
  return false;
}

// Applies one decoder result; true when it ends the line, with end set.
bool applyOutput(const ChordOutput& out, ChordLine& line, LineEnd& end) {
  if (out.isCell) {
    const std::size_t size = groupSize(out.dots);
    if (line.notationSize + size > line.room) {
      consolePrint("\a");  // the line is full: Enter it first
    } else {
      line.cells.push_back(out.dots);
      line.notationSize += size;
    }
    return false;
  }
  const KeyEvent& key = out.key;
  if (key.action == KeyAction::Release) return false;
  switch (key.kind) {
    case KeyKind::Enter: end = LineEnd::Entered; return true;
    case KeyKind::Backspace:
      if (!line.cells.empty()) {
        line.notationSize -= groupSize(line.cells.back());
        line.cells.pop_back();
      }
      return false;
    case KeyKind::Escape:
      line.cells.clear();
      line.notationSize = 0;
      return false;
    case KeyKind::EndOfInput:
      if (!line.cells.empty()) return false;
      end = LineEnd::InputEnded;
      return true;
    case KeyKind::Interrupt: end = LineEnd::Interrupted; return true;
    case KeyKind::Quit: end = LineEnd::Quit; return true;
    case KeyKind::Suspend: end = LineEnd::Suspended; return true;
    case KeyKind::Text:
      line.handover = notation(line.cells) + key.text;
      end = LineEnd::HandedOver;
      return true;
    case KeyKind::Up:  // on an empty line: the history, as line editing has it
      if (!line.cells.empty()) return false;
      end = LineEnd::Recalled;
      return true;
    default: return false;  // arrows, function keys, Tab, modifiers alone
  }
}

// The time to wait for the next byte: until the chord window closes or a lone ESC is
// known to be the Esc key; -1 for no limit.
int waitTime(const ChordDecoder& decoder, const KeyParser& parser) {
  long until = decoder.deadline();
  if (parser.hasPending()) {
    const long escape = parser.lastFeedMs() + EscapeWaitMs;
    if (until < 0 || escape < until) until = escape;
  }
  if (until < 0) return -1;
  const long left = until - monotonicMs();
  return left < 0 ? 0 : static_cast<int>(left);
}

// Reads what has already come in raw mode: bytes that stayed in the terminal until it
// left raw mode would reach the ordinary line unechoed, with CR for their line end.
void drainTyped(KeyParser& parser) {
  char buf[ReadSize];
  for (int got; (got = readTerminal(buf, sizeof buf, 0)) > 0;) parser.feed(buf, static_cast<std::size_t>(got), monotonicMs());
}

// Feeds the parser's events to the decoder and applies what comes out, one event at a
// time, so that the bytes behind the one that ends the line stay in the parser.
bool applyEvents(ChordDecoder& decoder, KeyParser& parser, ChordLine& line, LineEnd& end) {
  std::vector<ChordOutput> outs;
  KeyEvent key;
  bool changed = false;
  for (;;) {
    outs.clear();
    const long now = monotonicMs();
    if (parser.next(key)) {
      if (line.pasting || key.kind == KeyKind::PasteStart) {
        if (takePasted(key, line, end)) return true;
        continue;
      }
      decoder.feed(key, outs);
    } else if (parser.hasPending() && now >= parser.lastFeedMs() + EscapeWaitMs) {
      std::vector<KeyEvent> flushed;
      parser.flushPending(flushed);
      for (const KeyEvent& late : flushed) decoder.feed(late, outs);
    } else {
      decoder.expire(now, outs);
      if (outs.empty()) break;
    }
    for (const ChordOutput& out : outs) {
      if (applyOutput(out, line, end)) return true;
    }
    changed = changed || !outs.empty();
  }
  if (changed) showLine(line);
  return false;
}

// Reads keys in raw mode until the line ends; raw mode stays on after Enter.
LineEnd collectLine(ChordLine& line) {
  RawModeGuard raw;
  if (!raw.on()) return LineEnd::NoRawMode;
  SixKeyTerminal& keyboard = state.editor.sixKey;
  if (!keyboard.asked) {  // once, at the first six-key line
    keyboard.releases = queryKeyboardProtocol(QueryTimeoutMs, keyboard.keysAhead);
    keyboard.asked = true;
  }
  if (keyboard.releases) pushKeyboardFlags(KeyboardFlags);
  ChordDecoder decoder(keyboard.releases ? ChordMode::Release : ChordMode::Window, state.settings.chordWindow);
  KeyParser parser;
  parser.feed(keyboard.keysAhead.data(), keyboard.keysAhead.size(), monotonicMs());
  keyboard.keysAhead.clear();
  // Bracketed paste: the terminal marks a paste, so that it is taken as text, not as chords.
  flushConsole();
  setBracketedPaste(true);
  struct PasteModeEnd {
    ~PasteModeEnd() { setBracketedPaste(false); }
  } pasteModeEnd;
  showLine(line);
  for (;;) {
    LineEnd end = LineEnd::Entered;
    if (applyEvents(decoder, parser, line, end)) {
      if (end == LineEnd::HandedOver) {
        drainTyped(parser);
        line.handover += typedAhead(parser);
      }
      keyboard.keysAhead = parser.takeRest();
      // The next line is read raw again: keys typed while the editor writes this one
      // must not meet the line discipline (echo, erase, end of file).
      if (end == LineEnd::Entered) raw.keep();
      return end;
    }
    char buf[ReadSize];
    const int got = readTerminal(buf, sizeof buf, waitTime(decoder, parser));
    if (got < 0) return LineEnd::InputEnded;
    if (got > 0) parser.feed(buf, static_cast<std::size_t>(got), monotonicMs());
  }
}

// Sends a signal key's signal once the terminal is restored; false when it is ignored.
bool raiseUnlessIgnored(int sig) {
  struct sigaction current = {};
  ::sigaction(sig, nullptr, &current);
  if (current.sa_handler == SIG_IGN) return false;
  ::raise(sig);
  return true;
}

void clearLiveLine() {
  consolePrint("\r");
  consolePrint(ClearToEnd);
  flushConsole();
}

void copyLine(const std::string& text, char* buf, int limit) {
  const std::size_t size = text.size() < static_cast<std::size_t>(limit - 1) ? text.size() : static_cast<std::size_t>(limit - 1);
  text.copy(buf, size);
  buf[size] = '\0';
}

}  // namespace

bool sixKeyEntryOn() { return state.settings.sixKeyEntry != 0 && terminalIsInteractive(); }

bool readSixKeyLine(char* buf, int limit) {
  if (limit < 2) return false;
  if (consoleHasBufferedInput()) return consoleReadLine(buf, limit);  // the rest of a handed-over line
  ChordLine line;
  line.room = static_cast<std::size_t>(limit - 2);  // the line end and the NUL stay
  for (;;) {
    const LineEnd end = collectLine(line);
    switch (end) {
      case LineEnd::Entered: {
        const std::string text = notation(line.cells);
        consolePrint("\r");
        consolePrint(consolePrompt());
        consolePrint(text.c_str());
        consolePrint(ClearToEnd);
        consolePrint("\n");
        consoleRememberLine(text.c_str());  // ↑ brings it back as the Notation it was
        copyLine(text + "\n", buf, limit);
        return true;
      }
      case LineEnd::HandedOver:
        clearLiveLine();
        return consoleReadLineTyped(line.handover, buf, limit);
      case LineEnd::Recalled:
        if (!consoleLineEditing()) continue;  // no history without line editing
        clearLiveLine();
        return consoleReadLineRecalled(buf, limit);
      case LineEnd::NoRawMode: return consoleReadLine(buf, limit);
      case LineEnd::Suspended:
        clearLiveLine();
        raiseUnlessIgnored(SIGTSTP);  // stopped until the shell continues us, then raw again
        continue;
      case LineEnd::Interrupted:
      case LineEnd::Quit:
        clearLiveLine();
        if (!raiseUnlessIgnored(end == LineEnd::Interrupted ? SIGINT : SIGQUIT)) continue;
        return false;  // the program's own handler took it: the input ends
      case LineEnd::InputEnded:
        clearLiveLine();
        return false;
    }
  }
}
