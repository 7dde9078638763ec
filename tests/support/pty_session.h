// tests/support/pty_session.h - the program in a sandbox on a pseudo-terminal, typed at
// key by key, with a stand-in for the terminal's answer to the keyboard-protocol query.
#pragma once

#include <termios.h>

#include <string>
#include <vector>

#include "support/sandbox.h"

enum class QueryAnswer {
  Protocol,    // flags and device attributes: a terminal that reports key releases
  Attributes,  // device attributes only: a terminal without the protocol
  Garbage,     // bytes that are no answer, and nothing else
  Silent,      // nothing
};

class PtySession {
 public:
  // Starts the sandbox's program with args on a new pseudo-terminal (80 columns) that is
  // its controlling terminal, standard input and output; standard error goes to a file.
  // env entries ("NAME=value") come after TACTIKO_CONSOLE=sjis.
  PtySession(const Sandbox& box, const std::vector<std::string>& args, QueryAnswer answer,
             const std::vector<std::string>& env = {}, long fileSizeLimit = -1);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Writes bytes to the terminal in one write, as keys typed at once.
  void type(const std::string& bytes);
  // Reads output until text appears behind what earlier waits found; false after ms.
  bool waitFor(const std::string& text, int ms = 5000);
  // Reads output for ms.
  void settle(int ms);
  void sendSignal(int sig);
  // Waits for the end of the program (killing it after ms); its status, 128 + signal
  // when it was killed.
  int finish(int ms = 10000);
  // Everything the program wrote to the terminal.
  const std::string& output() const { return output_; }
  // Terminal attributes as the program found them, and as they are now.
  const termios& attributesAtStart() const { return start_; }
  termios attributesNow() const;
  int count(const std::string& text) const;

 private:
  bool pump(int ms);

  int master_ = -1;
  int slave_ = -1;  // kept open, so that the attributes can be read after the end
  int pid_ = -1;
  bool answered_ = false;
  QueryAnswer answer_;
  std::string output_;
  std::size_t seen_ = 0;
  termios start_{};
};

// The attributes the program may change, compared field by field.
bool sameAttributes(const termios& a, const termios& b);
