// platform/terminal.cpp - raw mode, timed reads and the keyboard flags on standard input
// and output.
#include "platform/terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/end_signals.h"
#include "platform/write_all.h"

namespace {

constexpr int InputFd = 0;
constexpr int OutputFd = 1;
constexpr int DefaultColumns = 80;
constexpr int DefaultRows = 24;
constexpr int RestoredSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};
constexpr int SignalCount = sizeof RestoredSignals / sizeof RestoredSignals[0];
constexpr char PopFlags[] = "\x1b[<u";
constexpr char PasteOn[] = "\x1b[?2004h";   // a paste comes between CSI 200 ~ and CSI 201 ~
constexpr char PasteOff[] = "\x1b[?2004l";

// Read by the signal handler, so each is a plain flag or set before it can run.
struct Terminal {
  termios found{};                      // the attributes before raw mode
  volatile sig_atomic_t raw = 0;        // found must be put back
  volatile sig_atomic_t pushed = 0;     // keyboard flags are pushed
  volatile sig_atomic_t pasting = 0;    // bracketed paste is on
  volatile sig_atomic_t caught = 0;     // a signal handed on and survived
  bool keysOnly = false;                // the next raw mode also takes Ctrl-C and Ctrl-\ as keys
  bool handlers = false;                // our handlers are installed
  bool exitHook = false;                // atexit has the restore
  struct sigaction previous[SignalCount] = {};
};
Terminal terminal;

void writeAll(const char* data, std::size_t size) { writeAllBytes(OutputFd, data, size); }

// Restores the terminal, puts the old disposition back and sends the signal again: it
// arrives when this returns, to the program's own handler or to the default action.
void onSignal(int sig) {
  const int savedErrno = errno;
  restoreTerminalNow();
  for (int i = 0; i < SignalCount; ++i) {
    if (RestoredSignals[i] == sig) ::sigaction(sig, &terminal.previous[i], nullptr);
  }
  terminal.caught = sig;
  ::raise(sig);
  errno = savedErrno;
}

void installHandlers() {
  if (terminal.handlers) return;
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < SignalCount; ++i) {
    // The editor's end handler restores the terminal itself and must keep its signals.
    if (endSignalsCaught() && isEndSignal(RestoredSignals[i])) continue;
    ::sigaction(RestoredSignals[i], &action, &terminal.previous[i]);
  }
  terminal.handlers = true;
}

// A signal that already went through onSignal has its old disposition back: leave it.
void removeHandlers() {
  if (!terminal.handlers) return;
  for (int i = 0; i < SignalCount; ++i) {
    struct sigaction current = {};
    ::sigaction(RestoredSignals[i], nullptr, &current);
    if (current.sa_handler == onSignal) ::sigaction(RestoredSignals[i], &terminal.previous[i], nullptr);
  }
  terminal.handlers = false;
}

void restoreAtExit() { restoreTerminalNow(); }

termios rawAttributes(termios t) {
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  t.c_cc[VSUSP] = _POSIX_VDISABLE;  // Ctrl-Z comes as a key, so the terminal is restored first
  if (terminal.keysOnly) t.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  return t;
}

// "ESC [ ?" digits and ";" and then the final byte at, or npos when cut or no such form.
std::size_t privateAnswerEnd(const std::string& bytes, std::size_t at) {
  if (bytes.compare(at, 3, "\x1b[?") != 0) return std::string::npos;
  std::size_t end = at + 3;
  while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) ++end;
  return end < bytes.size() ? end : std::string::npos;
}

}  // namespace

bool terminalIsInteractive() { return ::isatty(InputFd) == 1 && ::isatty(OutputFd) == 1; }

bool enterRawMode() {
  if (terminal.raw != 0) return true;
  if (::tcgetattr(InputFd, &terminal.found) != 0) return false;
  if (!terminal.exitHook) terminal.exitHook = std::atexit(restoreAtExit) == 0;
  installHandlers();
  const termios raw = rawAttributes(terminal.found);
  terminal.raw = 1;  // before the change: a signal during it restores all the same
  if (::tcsetattr(InputFd, TCSANOW, &raw) != 0) {
    terminal.raw = 0;
    removeHandlers();
    return false;
  }
  return true;
}

bool enterKeyMode() {
  if (terminal.raw != 0) return true;
  terminal.keysOnly = true;
  const bool on = enterRawMode();
  terminal.keysOnly = false;
  return on;
}

void leaveRawMode() {
  restoreTerminalNow();
  removeHandlers();
}

bool rawModeOn() { return terminal.raw != 0; }

void restoreTerminalNow() {
  if (terminal.pasting != 0) {
    terminal.pasting = 0;
    writeAll(PasteOff, sizeof PasteOff - 1);
  }
  if (terminal.pushed != 0) {
    terminal.pushed = 0;
    writeAll(PopFlags, sizeof PopFlags - 1);
  }
  if (terminal.raw != 0) {
    terminal.raw = 0;
    ::tcsetattr(InputFd, TCSANOW, &terminal.found);
  }
}

int takeCaughtSignal() {
  const int sig = terminal.caught;
  terminal.caught = 0;
  return sig;
}

int readTerminal(char* buf, int size, int timeoutMs) {
  pollfd input = {InputFd, POLLIN, 0};
  const int ready = ::poll(&input, 1, timeoutMs);
  if (ready < 0) {
    if (errno != EINTR) return -1;
    return terminal.caught != 0 || endSignal() != 0 ? -2 : 0;
  }
  if (ready == 0) return 0;
  const ssize_t got = ::read(InputFd, buf, static_cast<std::size_t>(size));
  if (got < 0 && errno == EINTR) return terminal.caught != 0 || endSignal() != 0 ? -2 : 0;
  return got <= 0 ? -1 : static_cast<int>(got);
}

long monotonicMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void writeTerminal(const std::string& bytes) { writeAll(bytes.data(), bytes.size()); }

int terminalColumns() {
  winsize size{};
  if (::ioctl(OutputFd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return DefaultColumns;
  return size.ws_col;
}

int terminalRows() {
  winsize size{};
  if (::ioctl(OutputFd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0) return DefaultRows;
  return size.ws_row;
}

ProtocolAnswer parseProtocolAnswer(const std::string& bytes) {
  ProtocolAnswer answer;
  for (std::size_t at = bytes.find('\x1b'); at != std::string::npos; at = bytes.find('\x1b', at + 1)) {
    const std::size_t end = privateAnswerEnd(bytes, at);
    if (end == std::string::npos) continue;
    if (bytes[end] == 'u') answer.flags = true;
    if (bytes[end] == 'c') {
      answer.attributes = true;
      answer.end = end + 1;
      break;
    }
  }
  return answer;
}

bool queryKeyboardProtocol(int timeoutMs, std::string& after) {
  writeTerminal("\x1b[?u\x1b[c");
  const long deadline = monotonicMs() + timeoutMs;
  std::string bytes;
  ProtocolAnswer answer;
  for (long left = timeoutMs; left > 0 && !answer.attributes; left = deadline - monotonicMs()) {
    char buf[256];
    const int got = readTerminal(buf, sizeof buf, static_cast<int>(left));
    if (got < 0) break;
    bytes.append(buf, static_cast<std::size_t>(got));
    answer = parseProtocolAnswer(bytes);
  }
  if (answer.attributes) after.append(bytes, answer.end, std::string::npos);
  return answer.flags;
}

void pushKeyboardFlags(int flags) {
  if (terminal.pushed != 0) return;
  writeTerminal("\x1b[>" + std::to_string(flags) + "u");
  terminal.pushed = 1;
}

void setBracketedPaste(bool on) {
  if ((terminal.pasting != 0) == on) return;
  terminal.pasting = on ? 1 : 0;
  if (on) writeAll(PasteOn, sizeof PasteOn - 1);
  else writeAll(PasteOff, sizeof PasteOff - 1);
}

void popKeyboardFlags() {
  if (terminal.pushed == 0) return;
  terminal.pushed = 0;
  writeAll(PopFlags, sizeof PopFlags - 1);
}
