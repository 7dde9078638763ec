// tests/support/pty_session.cpp - openpty, fork and exec, and the master side of the
// terminal.
#include "support/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

long nowMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

std::string answerBytes(QueryAnswer answer) {
  switch (answer) {
    case QueryAnswer::Protocol: return "\x1b[?0u\x1b[?62;22c";
    case QueryAnswer::Attributes: return "\x1b[?62;22c";
    case QueryAnswer::Garbage: return "\x1b[?zz\x01garbage]";
    case QueryAnswer::Silent: return "";
  }
  return "";
}

}  // namespace

PtySession::PtySession(const Sandbox& box, const std::vector<std::string>& args, QueryAnswer answer,
                       const std::vector<std::string>& env, long fileSizeLimit)
    : answer_(answer) {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
  ::tcgetattr(slave_, &start_);
  const std::string dir = box.dir();
  const std::string errPath = dir + "/.stderr";
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // As a shell in a terminal starts a foreground program; a test run in the background
    // of a shell without job control has SIGINT and SIGQUIT ignored.
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP}) ::signal(sig, SIG_DFL);
    ::setsid();
    ::ioctl(slave_, TIOCSCTTY, 0);
    ::dup2(slave_, 0);
    ::dup2(slave_, 1);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, 2);
    ::close(master_);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::unsetenv("TACTIKO_DIR");
    ::setenv("TACTIKO_CONSOLE", "sjis", 1);
    for (const std::string& entry : env) ::putenv(::strdup(entry.c_str()));
    if (fileSizeLimit >= 0) {
      ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing
      rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<std::string> argvText = {dir + "/tactiko"};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argvText) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::alarm(60);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
}

PtySession::~PtySession() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ::close(master_);
  ::close(slave_);
}

void PtySession::type(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

// Reads what has come within ms; answers the query the first time it appears.
bool PtySession::pump(int ms) {
  pollfd out = {master_, POLLIN, 0};
  if (::poll(&out, 1, ms) <= 0) return false;
  char buf[4096];
  const ssize_t got = ::read(master_, buf, sizeof buf);
  if (got <= 0) return false;
  output_.append(buf, static_cast<std::size_t>(got));
  if (!answered_ && output_.find("\x1b[?u") != std::string::npos) {
    answered_ = true;
    type(answerBytes(answer_));
  }
  return true;
}

bool PtySession::waitFor(const std::string& text, int ms) {
  const long deadline = nowMs() + ms;
  for (;;) {
    const std::size_t at = output_.find(text, seen_);
    if (at != std::string::npos) {
      seen_ = at + text.size();
      return true;
    }
    const long left = deadline - nowMs();
    if (left <= 0) return false;
    pump(static_cast<int>(left));
  }
}

void PtySession::settle(int ms) {
  const long deadline = nowMs() + ms;
  for (long left = ms; left > 0; left = deadline - nowMs()) pump(static_cast<int>(left));
}

void PtySession::sendSignal(int sig) { ::kill(pid_, sig); }

int PtySession::finish(int ms) {
  const long deadline = nowMs() + ms;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (nowMs() >= deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    pump(20);
  }
  pid_ = -1;
  while (pump(50)) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

termios PtySession::attributesNow() const {
  termios now{};
  ::tcgetattr(slave_, &now);
  return now;
}

int PtySession::count(const std::string& text) const {
  int found = 0;
  for (std::size_t at = output_.find(text); at != std::string::npos; at = output_.find(text, at + text.size())) ++found;
  return found;
}

bool sameAttributes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag && a.c_cflag == b.c_cflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}
