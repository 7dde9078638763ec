// platform/console.cpp - standard input and output as the program's Shift-JIS console.
#include "platform/console.h"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/control_filter.h"
#include "platform/end_signals.h"
#include "platform/line_editor.h"
#include "platform/program_dir.h"
#include "platform/shift_jis.h"
#include "platform/utf8_to_sjis.h"
#include "platform/write_all.h"

namespace {

struct Console {
  ConsoleEncoding encoding = ConsoleEncoding::ShiftJis;
  std::string out;          // Shift-JIS text not yet written
  std::string in;           // Shift-JIS input not yet delivered
  std::size_t inPos = 0;    // first byte of `in` not yet delivered
  bool inputEnded = false;  // standard input reported its end
  std::string typed;        // raw bytes to read before standard input
  std::string editAhead;    // raw bytes typed ahead, for the edit buffer of the next edited line
  bool recall = false;      // the next edited line starts from the last line of the history
  std::string prompt;       // Shift-JIS prompt of the edited lines, "" without line editing
  ControlFilter filter;     // escape sequences and controls, removed before the conversion
  TextLineLoss loss;        // what the conversion dropped since it was last taken
  bool pieceCut = false;    // the piece last delivered ends before its line does
  bool testMode = false;
  std::string testInput;
  std::size_t testInputPos = 0;
  std::string* testOutput = nullptr;
};

Console console;
constexpr std::size_t OutputFlushSize = 1 << 15;
constexpr std::size_t RawChunk = 4096;

bool writeFd(int fd, const std::string& bytes) { return writeAllBytes(fd, bytes.data(), bytes.size()); }

// Reads raw bytes up to a line end (or a chunk) from the input source; false at its end.
bool readRaw(std::string& raw) {
  raw.clear();
  raw.swap(console.typed);
  if (raw.find('\n') != std::string::npos) return true;
  if (console.testMode) {
    if (console.testInputPos >= console.testInput.size()) return !raw.empty();
    const std::size_t end = console.testInput.find('\n', console.testInputPos);
    const std::size_t stop = end == std::string::npos ? console.testInput.size() : end + 1;
    raw.append(console.testInput, console.testInputPos, stop - console.testInputPos);
    console.testInputPos = stop;
    return true;
  }
  if (console.inputEnded) return !raw.empty();
  if (lineEditorOn()) {
    // Keys typed elsewhere stand in the edit buffer, to be edited too.
    std::string ahead;
    ControlFilter().append(raw.data(), raw.size(), ahead);
    ControlFilter().append(console.editAhead.data(), console.editAhead.size(), ahead);
    console.editAhead.clear();
    lineEditorPush(ahead);
    if (console.recall) lineEditorRecall();
    console.recall = false;
    raw.clear();
    flushConsole();
    if (!lineEditorRead(raw)) console.inputEnded = true;
    return !raw.empty();
  }
  char c;
  while (raw.size() < RawChunk) {
    const ssize_t got = ::read(0, &c, 1);
    // An end signal ends the input, a Ctrl-C at a prompt the answer.
    if (got < 0 && errno == EINTR && endSignal() == 0 && !promptInterrupted()) continue;
    if (got <= 0) {
      console.inputEnded = true;
      break;
    }
    raw += c;
    if (c == '\n') break;
  }
  return !raw.empty();
}

void noteLoss(const Utf8Conversion& result) {
  console.loss.invalid += static_cast<long>(result.invalidCount);
  for (char32_t c : result.dropped) console.loss.addCharacter(c);
}

// Refills the Shift-JIS input queue from one raw read; false at the end of input.
bool refillInput() {
  console.in.erase(0, console.inPos);
  console.inPos = 0;
  std::string raw;
  if (!readRaw(raw)) return false;
  std::string clean;
  console.filter.append(raw.data(), raw.size(), clean);
  std::string text;
  if (console.encoding == ConsoleEncoding::Utf8) {
    // A UTF-8 sequence cut by the chunk size is completed from the next bytes.
    for (;;) {
      text.clear();
      const Utf8Conversion result = appendUtf8AsCp932(clean.data(), clean.size(), false, text);
      if (result.keptBack == 0) {
        noteLoss(result);
        break;
      }
      std::string more;
      if (!readRaw(more)) {
        text.clear();
        noteLoss(appendUtf8AsCp932(clean.data(), clean.size(), true, text));
        break;
      }
      console.filter.append(more.data(), more.size(), clean);
    }
  } else {
    text.swap(clean);
  }
  console.in += text;
  return true;
}

// Makes the queue hold more than room bytes, a line end or all that is left of the input.
void fillQueue(std::size_t room) {
  for (;;) {
    const std::size_t queued = console.in.size() - console.inPos;
    if (queued > room) return;
    if (console.in.find('\n', console.inPos) != std::string::npos) return;
    if (!refillInput()) return;
  }
}

std::string encodeForOutput(std::string& pending, bool final) {
  if (console.encoding != ConsoleEncoding::Utf8) {
    std::string bytes;
    bytes.swap(pending);
    return bytes;
  }
  std::string utf8;
  const std::size_t kept = appendShiftJisAsUtf8(pending.data(), pending.size(), final, utf8);
  pending.erase(0, pending.size() - kept);
  return utf8;
}

}  // namespace

void initConsole() {
  const char* choice = std::getenv("TACTIKO_CONSOLE");
  if (choice != nullptr && std::strcmp(choice, "utf8") == 0) {
    console.encoding = ConsoleEncoding::Utf8;
  } else if (choice != nullptr && std::strcmp(choice, "sjis") == 0) {
    console.encoding = ConsoleEncoding::ShiftJis;
  } else {
    std::setlocale(LC_CTYPE, "");
    const bool utf8Locale = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const bool terminal = ::isatty(0) && ::isatty(1);
    console.encoding = utf8Locale && terminal ? ConsoleEncoding::Utf8 : ConsoleEncoding::ShiftJis;
    std::setlocale(LC_CTYPE, "C");
  }
}

void setConsoleEncoding(ConsoleEncoding encoding) { console.encoding = encoding; }
ConsoleEncoding consoleEncoding() { return console.encoding; }

bool consoleReadLine(char* buf, int limit) {
  buf[0] = '\0';
  console.pieceCut = false;
  if (limit < 2) return false;
  const std::size_t room = static_cast<std::size_t>(limit - 1);
  fillQueue(room);
  if (console.inPos >= console.in.size()) return false;
  const char* queued = console.in.data() + console.inPos;
  const std::size_t size = console.in.size() - console.inPos;
  const std::size_t end = console.in.find('\n', console.inPos);
  std::size_t take = 0;
  std::size_t skip = 0;  // the line end behind a line that fills the buffer exactly
  if (end != std::string::npos && end - console.inPos < room) {
    take = end - console.inPos + 1;
  } else if (end != std::string::npos && end - console.inPos == room) {
    take = room;
    skip = 1;
  } else if (end == std::string::npos && size <= room) {
    take = size;  // a line that ends without "\n" at the end of input, as it is
  } else {
    take = std::min(shiftJisPieceLength(queued, size, room), room);
    console.pieceCut = true;
  }
  std::memcpy(buf, queued, take);
  buf[take] = '\0';
  console.inPos += take + skip;
  return true;
}

bool consoleReadAnswer(char* buf, int limit, bool* cancelled) {
  setPromptInterruptible(true);
  const bool got = consoleReadLine(buf, limit);
  setPromptInterruptible(false);
  *cancelled = takePromptInterrupt();
  if (!*cancelled) return got;
  // What was typed of the answer goes with it; the input did not end.
  console.inputEnded = false;
  console.in.clear();
  console.inPos = 0;
  console.pieceCut = false;
  buf[0] = '\0';
  return false;
}

bool consoleReadLineRecalled(char* buf, int limit) {
  console.recall = lineEditorOn();
  return consoleReadLine(buf, limit);
}

bool consoleLineEditing() { return lineEditorOn(); }

bool consoleLineGoesOn() { return console.pieceCut; }

void consoleSkipLineRest() {
  while (console.pieceCut) {
    char rest[1024];
    consoleReadLine(rest, sizeof rest);
  }
}

TextLineLoss takeConsoleLoss() {
  const TextLineLoss loss = console.loss;
  console.loss = TextLineLoss{};
  return loss;
}

bool consoleReadLineTyped(const std::string& typed, char* buf, int limit) {
  flushConsole();
  if (console.testMode) {
    if (console.testOutput != nullptr) *console.testOutput += typed;
  } else if (!lineEditorOn()) {
    writeFd(1, typed);  // the terminal did not echo them: they were read key by key
  } else if (typed.find('\n') != std::string::npos) {
    // A finished line goes as it is (the edit buffer never shows it, so it is echoed
    // here); what follows it starts the next edited line.
    const std::size_t end = typed.find('\n') + 1;
    writeFd(1, typed.substr(0, end));
    std::string finished;
    ControlFilter().append(typed.data(), end - 1, finished);
    lineEditorRemember(finished);
    console.typed += typed.substr(0, end);
    console.editAhead += typed.substr(end);
    return consoleReadLine(buf, limit);
  }
  console.typed += typed;
  return consoleReadLine(buf, limit);
}

bool consoleHasBufferedInput() {
  return console.inPos < console.in.size() || !console.typed.empty() || !console.editAhead.empty();
}

namespace {

std::string historyPath;  // the history file of line editing, once it has started

void saveHistoryAtExit() {
  saveLineHistory();
  stopLineEditor();
}

std::string asUtf8(const char* sjisText) {
  std::string utf8;
  appendShiftJisAsUtf8(sjisText, std::strlen(sjisText), true, utf8);
  return utf8;
}

}  // namespace

ConsoleHistory consoleStartLineEditing() {
  if (console.testMode || console.encoding != ConsoleEncoding::Utf8) return ConsoleHistory::NoEditing;
  const std::string dir = userStateDir();
  const bool haveDir = !dir.empty() && ensureDirectory(dir);
  HistoryState history = HistoryState::Missing;
  historyPath = haveDir ? dir + "history" : "";
  if (!startLineEditor(historyPath, &history)) return ConsoleHistory::NoEditing;
  static bool hooked = false;
  if (!hooked) std::atexit(saveHistoryAtExit);
  hooked = true;
  if (!haveDir) return ConsoleHistory::Unusable;
  switch (history) {
    case HistoryState::Unreadable: return ConsoleHistory::Unusable;
    case HistoryState::Link: return ConsoleHistory::Link;
    case HistoryState::NotAFile: return ConsoleHistory::NotAFile;
    default: return ConsoleHistory::Kept;
  }
}

const std::string& consoleHistoryPath() { return historyPath; }

bool saveConsoleHistory() { return saveLineHistory(); }

void consoleSetPrompt(const char* text) {
  if (!lineEditorOn()) return;
  console.prompt = text;
  lineEditorPrompt(asUtf8(text));
}

const char* consolePrompt() { return console.prompt.c_str(); }

void consoleRememberLine(const char* line) {
  if (lineEditorOn()) lineEditorRemember(console.encoding == ConsoleEncoding::Utf8 ? asUtf8(line) : line);
}

void consoleWrite(const char* data, std::size_t size) {
  console.out.append(data, size);
  if (console.out.size() >= OutputFlushSize) flushConsole();
}

void consolePrint(const char* text) { consoleWrite(text, std::strlen(text)); }

void consoleFormat(const char* format, ...) {
  char text[2048];
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (length <= 0) return;
  consoleWrite(text, static_cast<std::size_t>(length) < sizeof text ? length : sizeof text - 1);
}

void consoleWriteUtf8(const std::string& utf8) { consoleWriteBytes(utf8); }

bool consoleWriteBytes(const std::string& bytes) {
  flushConsole();  // what came before is converted first, in its order
  if (console.testMode) {
    if (console.testOutput != nullptr) *console.testOutput += bytes;
    return true;
  }
  return writeFd(1, bytes);
}

void consoleError(const char* text) {
  flushConsole();
  std::string pending(text);
  const std::string bytes = encodeForOutput(pending, true);
  if (console.testMode && console.testOutput != nullptr) return;
  writeFd(2, bytes);
}

void flushConsole() {
  if (console.out.empty()) return;
  const std::string bytes = encodeForOutput(console.out, false);
  if (console.testMode) {
    if (console.testOutput != nullptr) *console.testOutput += bytes;
    return;
  }
  writeFd(1, bytes);
}

void consoleUseForTest(const std::string& input, std::string* output) {
  resetConsole();
  console.testMode = true;
  console.testInput = input;
  console.testOutput = output;
}

void resetConsole() { console = Console(); }
