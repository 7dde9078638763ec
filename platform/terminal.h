// platform/terminal.h - the terminal behind standard input and output, key by key: raw
// mode with a restore on every way out, reads with a time-out, and the keyboard flags of
// the progressive keyboard protocol.
#pragma once

#include <cstddef>
#include <string>

// True when standard input and standard output are both terminals.
bool terminalIsInteractive();

// Raw mode on standard input: no line editing, no echo, no Ctrl-Z stop; output and
// Ctrl-C work as before. The attributes found are put back by leaveRawMode, at exit, and
// when SIGINT, SIGTERM, SIGHUP, SIGQUIT or SIGABRT arrives while raw: a handler then
// restores the terminal and hands the signal on to what was there before (the first three
// stay with the editor's end handler once it is installed, see end_signals.h). False when
// the attributes cannot be set.
bool enterRawMode();
// Raw mode in which no key raises a signal either: Ctrl-C and Ctrl-\ arrive as keys,
// for a full-screen program that binds them; restored as raw mode is.
bool enterKeyMode();
// Restores the attributes (and pops keyboard flags still pushed); nothing when not raw.
void leaveRawMode();
bool rawModeOn();

// Raw mode for a scope, left at its end unless kept on for what follows.
class RawModeGuard {
 public:
  RawModeGuard() : on_(enterRawMode()) {}
  ~RawModeGuard() {
    if (!kept_) leaveRawMode();
  }
  RawModeGuard(const RawModeGuard&) = delete;
  RawModeGuard& operator=(const RawModeGuard&) = delete;
  bool on() const { return on_; }
  void keep() { kept_ = true; }

 private:
  bool on_;
  bool kept_ = false;
};

// The restore alone, safe inside a signal handler: keyboard flags popped, attributes
// back. A program that handles these signals itself may call it first.
void restoreTerminalNow();

// The signal that a raw-mode handler handed on and the program survived (a handler of
// its own took it), 0 for none; reading it clears it.
int takeCaughtSignal();

// Waits at most timeoutMs (-1: no limit) for input and reads what has come, at most size
// bytes. Returns the count, 0 when the time ran out, -1 at the end of input or on an
// error, -2 when a signal was handed on and survived (see takeCaughtSignal) or an end
// signal arrived.
int readTerminal(char* buf, int size, int timeoutMs);
// Milliseconds of a clock that never goes back.
long monotonicMs();
// Writes bytes to standard output as they are (the console's own buffer is not used).
void writeTerminal(const std::string& bytes);
// Columns of the output terminal, 80 when it does not say.
int terminalColumns();
// Rows of the output terminal, 24 when it does not say.
int terminalRows();

// The keyboard protocol. Its answer to "CSI ? u" is "CSI ? flags u"; a terminal without
// it answers only the device-attributes query "CSI c" sent behind it, which every
// terminal answers ("CSI ? ... c"), so that one ends the wait.
struct ProtocolAnswer {
  bool flags = false;       // "CSI ? flags u" came
  bool attributes = false;  // the device attributes came: nothing more to wait for
  std::size_t end = 0;      // bytes up to the end of the attributes answer
};
ProtocolAnswer parseProtocolAnswer(const std::string& bytes);
// In raw mode: asks and waits at most timeoutMs for the answer; true when the protocol
// is there. Bytes read behind the answer are appended to after, for the key reader;
// anything before it (garbage included) is dropped.
bool queryKeyboardProtocol(int timeoutMs, std::string& after);
// Pushes flags on the terminal's stack of keyboard flags, popped again by
// popKeyboardFlags, leaveRawMode or the restore; one push at a time.
void pushKeyboardFlags(int flags);
void popKeyboardFlags();
// Bracketed paste on or off; turned off again by the restore (leaveRawMode, a signal).
void setBracketedPaste(bool on);
