// tests/support/screen_session.h - a full-screen program on a pseudo-terminal, read
// through a real terminal emulator (libvterm): the text of every screen cell, its
// reverse video, and the cursor, never the escape bytes.
#pragma once

#include <termios.h>

#include <functional>
#include <string>
#include <vector>

struct VTerm;
struct VTermScreen;

class ScreenSession {
 public:
  // Runs exe with args in dir (its data directory too, TACTIKO_DIR) on a terminal of
  // rows x cols; env entries ("NAME=value") come after TACTIKO_CONSOLE=utf8.
  ScreenSession(const std::string& exe, const std::string& dir, const std::vector<std::string>& args,
                const std::vector<std::string>& env = {}, int rows = 40, int cols = 80);
  ~ScreenSession();
  ScreenSession(const ScreenSession&) = delete;
  ScreenSession& operator=(const ScreenSession&) = delete;

  // Writes bytes as keys typed at once; then reads the program's output until some has
  // come (at most a second) and none more for settleMs.
  void type(const std::string& bytes, int settleMs = 60);
  // Reads output until the condition holds; false when ms passed first.
  bool waitUntil(const std::function<bool()>& condition, int ms = 5000);
  // Reads output until text is on the screen.
  bool waitForText(const std::string& utf8, int ms = 5000);
  // Reads output until none has come for quietMs (at most ms in all).
  void settle(int quietMs = 80, int ms = 3000);

  // The screen as it stands: a row's text (UTF-8, trailing blanks dropped), all rows
  // joined by "\n", one cell's text, whether a cell is in reverse video.
  std::string row(int r) const;
  std::string text() const;
  std::string cell(int r, int c) const;
  bool reverse(int r, int c) const;
  int cursorRow() const;
  int cursorCol() const;
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  // The first row holding text, -1 none.
  int findRow(const std::string& utf8) const;

  // From now on the terminal answers the keyboard-protocol query ("CSI ? u") as one that
  // reports key releases (libvterm itself has no such protocol).
  void reportKeyReleases() { releases_ = true; }

  // A new size for terminal and emulator; the program gets SIGWINCH.
  void resize(int rows, int cols);
  void sendSignal(int sig);
  // Waits for the end of the program (killing it after ms); its status, 128 + signal
  // when it was killed.
  int finish(int ms = 10000);
  bool running();
  const termios& attributesAtStart() const { return start_; }
  termios attributesNow() const;
  // Everything the program wrote (for a failing test's message only).
  const std::string& output() const { return output_; }

 private:
  bool pump(int ms);
  static void answer(const char* bytes, std::size_t length, void* self);

  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int master_ = -1;
  int slave_ = -1;
  int pid_ = -1;
  int status_ = -1;
  int rows_;
  int cols_;
  std::string output_;
  termios start_{};
  bool releases_ = false;
  bool queryAnswered_ = false;
};

// Key bytes as an xterm sends them.
namespace keys {
inline constexpr char Up[] = "\x1b[A", Down[] = "\x1b[B", Right[] = "\x1b[C", Left[] = "\x1b[D";
inline constexpr char Home[] = "\x1b[H", End[] = "\x1b[F", PgUp[] = "\x1b[5~", PgDn[] = "\x1b[6~";
inline constexpr char CtrlHome[] = "\x1b[1;5H", CtrlEnd[] = "\x1b[1;5F";
inline constexpr char Insert[] = "\x1b[2~", Delete[] = "\x1b[3~";
inline constexpr char F1[] = "\x1bOP", F2[] = "\x1bOQ", F5[] = "\x1b[15~";
inline constexpr char Enter[] = "\r", Backspace[] = "\x7f";
inline std::string ctrl(char letter) { return std::string(1, static_cast<char>(letter & 0x1F)); }
}  // namespace keys
