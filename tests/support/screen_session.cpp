// tests/support/screen_session.cpp - forkpty, exec, and libvterm fed with the output.
#include "support/screen_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/utf8_encode.h"

namespace {

long nowMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

ScreenSession::ScreenSession(const std::string& exe, const std::string& dir, const std::vector<std::string>& args,
                             const std::vector<std::string>& env, int rows, int cols)
    : rows_(rows), cols_(cols) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
  ::tcgetattr(slave_, &start_);
  vt_ = vterm_new(rows, cols);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  vterm_output_set_callback(vt_, &ScreenSession::answer, this);
  const std::string errPath = dir + "/.stderr";
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGWINCH}) ::signal(sig, SIG_DFL);
    ::setsid();
    ::ioctl(slave_, TIOCSCTTY, 0);
    ::dup2(slave_, 0);
    ::dup2(slave_, 1);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, 2);
    ::close(master_);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::setenv("TACTIKO_DIR", dir.c_str(), 1);
    ::setenv("TACTIKO_CONSOLE", "utf8", 1);
    ::setenv("XDG_STATE_HOME", (dir + "/.state").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir + "/.config").c_str(), 1);
    ::setenv("TERM", "xterm-256color", 1);
    for (const std::string& entry : env) ::putenv(::strdup(entry.c_str()));
    std::vector<std::string> argvText = {exe};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argvText) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::alarm(120);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
}

ScreenSession::~ScreenSession() {
  if (pid_ > 0 && status_ < 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ::close(master_);
  ::close(slave_);
  vterm_free(vt_);
}

// The emulator's own answers (device attributes, cursor reports) go back as typed.
void ScreenSession::answer(const char* bytes, std::size_t length, void* self) {
  auto* session = static_cast<ScreenSession*>(self);
  std::size_t done = 0;
  while (done < length) {
    const ssize_t written = ::write(session->master_, bytes + done, length - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

void ScreenSession::type(const std::string& bytes, int settleMs) {
  const std::size_t before = output_.size();
  answer(bytes.data(), bytes.size(), this);
  if (settleMs <= 0) return;
  // The answer to a key begins within a second even on a busy machine; then it is read
  // until the output has been quiet for settleMs.
  waitUntil([&] { return output_.size() > before; }, 1000);
  settle(settleMs);
}

bool ScreenSession::pump(int ms) {
  pollfd out = {master_, POLLIN, 0};
  if (::poll(&out, 1, ms) <= 0) return false;
  char buf[8192];
  const ssize_t got = ::read(master_, buf, sizeof buf);
  if (got <= 0) return false;
  output_.append(buf, static_cast<std::size_t>(got));
  // The protocol's answer goes before the device attributes that libvterm answers at once.
  if (releases_ && !queryAnswered_ && output_.find("\x1b[?u") != std::string::npos) {
    queryAnswered_ = true;
    type("\x1b[?0u", 0);
  }
  vterm_input_write(vt_, buf, static_cast<std::size_t>(got));
  return true;
}

bool ScreenSession::waitUntil(const std::function<bool()>& condition, int ms) {
  const long deadline = nowMs() + ms;
  for (;;) {
    if (condition()) return true;
    const long left = deadline - nowMs();
    if (left <= 0) return false;
    pump(static_cast<int>(left < 50 ? left : 50));
  }
}

bool ScreenSession::waitForText(const std::string& utf8, int ms) {
  return waitUntil([&] { return text().find(utf8) != std::string::npos; }, ms);
}

void ScreenSession::settle(int quietMs, int ms) {
  const long deadline = nowMs() + ms;
  while (nowMs() < deadline && pump(quietMs)) {
  }
}

std::string ScreenSession::cell(int r, int c) const {
  VTermScreenCell cell{};
  VTermPos pos{r, c};
  if (vterm_screen_get_cell(screen_, pos, &cell) == 0) return "";
  std::string out;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) appendUtf8(out, static_cast<char32_t>(cell.chars[i]));
  return out;
}

bool ScreenSession::reverse(int r, int c) const {
  VTermScreenCell cell{};
  VTermPos pos{r, c};
  return vterm_screen_get_cell(screen_, pos, &cell) != 0 && cell.attrs.reverse;
}

std::string ScreenSession::row(int r) const {
  std::string out;
  for (int c = 0; c < cols_;) {
    VTermScreenCell cell{};
    VTermPos pos{r, c};
    vterm_screen_get_cell(screen_, pos, &cell);
    if (cell.chars[0] == 0) out += ' ';
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) appendUtf8(out, static_cast<char32_t>(cell.chars[i]));
    c += cell.width > 0 ? cell.width : 1;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string ScreenSession::text() const {
  std::string out;
  for (int r = 0; r < rows_; ++r) out += row(r) + "\n";
  return out;
}

int ScreenSession::findRow(const std::string& utf8) const {
  for (int r = 0; r < rows_; ++r) {
    if (row(r).find(utf8) != std::string::npos) return r;
  }
  return -1;
}

int ScreenSession::cursorRow() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row;
}

int ScreenSession::cursorCol() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col;
}

void ScreenSession::resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vt_, rows, cols);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  ::ioctl(master_, TIOCSWINSZ, &size);  // the terminal sends SIGWINCH to its program
}

void ScreenSession::sendSignal(int sig) { ::kill(pid_, sig); }

bool ScreenSession::running() {
  if (status_ >= 0) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return false;
}

int ScreenSession::finish(int ms) {
  const long deadline = nowMs() + ms;
  while (running()) {
    pump(20);
    if (nowMs() > deadline) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      status_ = 128 + SIGKILL;
    }
  }
  settle(20, 200);
  return status_;
}

termios ScreenSession::attributesNow() const {
  termios now{};
  ::tcgetattr(slave_, &now);
  return now;
}
