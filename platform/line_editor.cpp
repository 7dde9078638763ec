// platform/line_editor.cpp - libedit's line editing and history for the console.
#include "platform/line_editor.h"

#include <histedit.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/end_signals.h"
#include "platform/state_file.h"
#include "platform/utf8_encode.h"

namespace {

constexpr int HistoryLines = 1000;

struct LineEditor {
  EditLine* el = nullptr;
  HistoryW* history = nullptr;
  locale_t utf8 = static_cast<locale_t>(nullptr);
  std::wstring prompt;
  std::string historyPath;
  bool changed = false;  // lines entered since the history was last written
};

LineEditor editor;

// libedit reads and draws characters in the locale in force; the program itself stays in
// the C locale, so a UTF-8 one is put in place only around libedit's calls.
class InUtf8 {
 public:
  InUtf8() : old_(uselocale(editor.utf8)) {}
  ~InUtf8() { uselocale(old_); }
  InUtf8(const InUtf8&) = delete;
  InUtf8& operator=(const InUtf8&) = delete;

 private:
  locale_t old_;
};

locale_t utf8Locale() {
  for (const char* name : {"", "C.UTF-8", "C.utf8"}) {
    locale_t loc = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) continue;
    if (std::strcmp(nl_langinfo_l(CODESET, loc), "UTF-8") == 0) return loc;
    freelocale(loc);
  }
  return static_cast<locale_t>(nullptr);
}

std::wstring fromUtf8(const std::string& text) {
  std::wstring wide;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    char32_t value = length == 1 ? c : c & (0x7F >> length);
    int got = 1;
    while (got < length && i + got < text.size() && (static_cast<unsigned char>(text[i + got]) & 0xC0) == 0x80) {
      value = (value << 6) | (static_cast<unsigned char>(text[i + got]) & 0x3F);
      ++got;
    }
    wide += got == length ? static_cast<wchar_t>(value) : L'\uFFFD';
    i += static_cast<std::size_t>(got);
  }
  return wide;
}

std::string toUtf8(const wchar_t* text) {
  std::string out;
  for (; *text != L'\0'; ++text) {
    const auto c = static_cast<char32_t>(*text);
    if (c == 0xFFFD) {
      out += '\xFF';  // bytes that were no UTF-8: told as such by the conversion after
    } else {
      appendUtf8(out, c);
    }
  }
  return out;
}

// While libedit holds the terminal in its own mode, a signal that ends the program must
// leave the terminal as it was found: the handler puts the attributes back and hands the
// signal on to what was there before (the default action, or the program's own handler).
constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction previous[sizeof StopSignals / sizeof StopSignals[0]];
termios foundAttributes;
volatile sig_atomic_t haveAttributes = 0;

void restoreAndHandOn(int sig) {
  if (haveAttributes != 0) ::tcsetattr(0, TCSANOW, &foundAttributes);
  for (std::size_t i = 0; i < sizeof StopSignals / sizeof StopSignals[0]; ++i) {
    if (StopSignals[i] == sig) ::sigaction(sig, &previous[i], nullptr);
  }
  ::raise(sig);
}

class SignalGuard {
 public:
  SignalGuard() {
    haveAttributes = ::tcgetattr(0, &foundAttributes) == 0 ? 1 : 0;
    struct sigaction action {};
    action.sa_handler = restoreAndHandOn;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: an interrupted read ends the line
    for (std::size_t i = 0; i < sizeof StopSignals / sizeof StopSignals[0]; ++i) {
      ::sigaction(StopSignals[i], nullptr, &previous[i]);
      if (previous[i].sa_handler != SIG_IGN) ::sigaction(StopSignals[i], &action, nullptr);
    }
  }
  ~SignalGuard() {
    for (std::size_t i = 0; i < sizeof StopSignals / sizeof StopSignals[0]; ++i) {
      struct sigaction now {};
      ::sigaction(StopSignals[i], nullptr, &now);
      if (now.sa_handler == restoreAndHandOn) ::sigaction(StopSignals[i], &previous[i], nullptr);
    }
    haveAttributes = 0;
  }
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;
};

const wchar_t* promptOf(EditLine*) { return editor.prompt.c_str(); }

// Keys read from standard input ourselves: an interrupted read ends the line at once
// (libedit would read again), so a signal that asks the program to stop is seen.
int pendingByte = -1;  // a byte that broke a UTF-8 sequence: the start of the next key

int readByte(unsigned char& byte) {
  if (promptInterrupted()) return -1;  // a Ctrl-C at a prompt that came before the read
  if (pendingByte >= 0) {
    byte = static_cast<unsigned char>(pendingByte);
    pendingByte = -1;
    return 1;
  }
  const ssize_t got = ::read(0, &byte, 1);
  return got < 0 ? -1 : static_cast<int>(got);
}

int readKey(EditLine*, wchar_t* key) {
  unsigned char c = 0;
  const int got = readByte(c);
  if (got <= 0) return got;
  const int length = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  std::string bytes(1, static_cast<char>(c));
  for (int i = 1; i < length; ++i) {
    unsigned char next = 0;
    const int more = readByte(next);
    if (more < 0) return -1;
    if (more == 0) break;
    if ((next & 0xC0) != 0x80) {
      pendingByte = next;
      break;
    }
    bytes += static_cast<char>(next);
  }
  const std::wstring wide = fromUtf8(bytes);
  // No UTF-8 (a stray byte, a cut or overlong sequence): one mark, dropped and told with the line.
  *key = static_cast<int>(bytes.size()) == length && length > 0 && wide.size() == 1 ? wide[0] : L'\uFFFD';
  return 1;
}

void bindKeys(EditLine* el) {
  el_set(el, EL_EDITOR, "emacs");
  // Ctrl-R searches the history backwards, as users of other shells expect.
  el_set(el, EL_BIND, "^R", "em-inc-search-prev", nullptr);
  const char* const keys[][2] = {
      {"\033[H", "ed-move-to-beg"}, {"\033[F", "ed-move-to-end"}, {"\033OH", "ed-move-to-beg"},
      {"\033OF", "ed-move-to-end"}, {"\033[1~", "ed-move-to-beg"}, {"\033[4~", "ed-move-to-end"},
      {"\033[3~", "ed-delete-next-char"}, {"^U", "em-kill-line"},
  };
  for (const auto& key : keys) el_set(el, EL_BIND, key[0], key[1], nullptr);
}

// libedit reads its history file by name only: it is given the descriptor opened here, a
// regular file reached by no link, under the name /proc gives it.
HistoryState loadHistory(const std::string& path) {
  StateFileStatus status = StateFileStatus::Failed;
  const int fd = openStateFile(path.c_str(), status);
  if (status == StateFileStatus::Missing) return HistoryState::Missing;
  if (status == StateFileStatus::Link) return HistoryState::Link;
  if (status == StateFileStatus::NotRegular) return HistoryState::NotAFile;
  if (fd < 0) return HistoryState::Unreadable;
  const std::string opened = "/proc/self/fd/" + std::to_string(fd);
  HistEventW event;
  const bool loaded = history_w(editor.history, &event, H_LOAD, opened.c_str()) >= 0;
  ::close(fd);
  return loaded ? HistoryState::Loaded : HistoryState::Unreadable;
}

// libedit writes its history only to a file it can chmod: an unnamed one in memory, whose
// bytes then replace the history file.
bool historyBytes(std::string& bytes) {
  const int fd = ::memfd_create("tactiko-history", MFD_CLOEXEC);
  if (fd < 0) return false;
  std::FILE* out = ::fdopen(fd, "w+");
  if (out == nullptr) {
    ::close(fd);
    return false;
  }
  HistEventW event;
  bool saved = history_w(editor.history, &event, H_SAVE_FP, out) >= 0 && std::fflush(out) == 0;
  std::rewind(out);
  char buffer[4096];
  for (std::size_t got; saved && (got = std::fread(buffer, 1, sizeof buffer, out)) > 0;) bytes.append(buffer, got);
  saved = saved && std::ferror(out) == 0;
  std::fclose(out);
  return saved;
}

}  // namespace

bool startLineEditor(const std::string& historyPath, HistoryState* history) {
  if (history != nullptr) *history = HistoryState::Missing;
  if (editor.el != nullptr) return true;
  if (!::isatty(0) || !::isatty(1)) return false;
  editor.utf8 = utf8Locale();
  if (editor.utf8 == static_cast<locale_t>(nullptr)) return false;
  InUtf8 inUtf8;
  editor.el = el_init("tactiko", stdin, stdout, stderr);
  if (editor.el == nullptr) return false;
  editor.history = history_winit();
  HistEventW event;
  history_w(editor.history, &event, H_SETSIZE, HistoryLines);
  history_w(editor.history, &event, H_SETUNIQUE, 1);
  el_wset(editor.el, EL_HIST, history_w, editor.history);
  el_wset(editor.el, EL_PROMPT, promptOf);
  el_wset(editor.el, EL_SIGNAL, 0);
  el_wset(editor.el, EL_GETCFN, readKey);
  bindKeys(editor.el);
  editor.historyPath = historyPath;
  if (!historyPath.empty() && history != nullptr) {
    *history = loadHistory(historyPath);
    // Anything but a history read or none yet is skipped for the run: neither read nor written over.
    if (*history != HistoryState::Loaded && *history != HistoryState::Missing) editor.historyPath.clear();
  }
  return true;
}

bool lineEditorOn() { return editor.el != nullptr; }

bool lineEditorRead(std::string& line) {
  line.clear();
  if (editor.el == nullptr) return false;
  InUtf8 inUtf8;
  int count = 0;
  const wchar_t* text = nullptr;
  {
    SignalGuard signals;
    text = el_wgets(editor.el, &count);
  }
  if (text == nullptr || count <= 0) return false;
  line = toUtf8(text);
  if (line.empty() || line.back() != '\n') line += '\n';
  if (line.size() > 1) lineEditorRemember(line.substr(0, line.size() - 1));
  return true;
}

void lineEditorPush(const std::string& utf8) {
  if (editor.el == nullptr || utf8.empty()) return;
  InUtf8 inUtf8;
  el_wpush(editor.el, fromUtf8(utf8).c_str());
}

void lineEditorRecall() {
  if (editor.el == nullptr) return;
  el_wpush(editor.el, L"\x10");  // Ctrl-P: ed-prev-history in the emacs key map it edits with
}

void lineEditorPrompt(const std::string& utf8) { editor.prompt = fromUtf8(utf8); }

void lineEditorRemember(const std::string& utf8) {
  if (editor.history == nullptr || utf8.empty()) return;
  InUtf8 inUtf8;
  HistEventW event;
  history_w(editor.history, &event, H_ENTER, fromUtf8(utf8).c_str());
  editor.changed = true;
}

bool saveLineHistory() {
  if (editor.history == nullptr || editor.historyPath.empty() || !editor.changed) return true;
  InUtf8 inUtf8;
  editor.changed = false;
  std::string bytes;
  return historyBytes(bytes) && writeStateFile(editor.historyPath.c_str(), bytes, 0600) == StateFileStatus::Done;
}

void stopLineEditor() {
  if (editor.el == nullptr) return;
  {
    InUtf8 inUtf8;
    el_end(editor.el);
    history_wend(editor.history);
  }
  editor.el = nullptr;
  editor.history = nullptr;
  freelocale(editor.utf8);
  editor.utf8 = static_cast<locale_t>(nullptr);
}
