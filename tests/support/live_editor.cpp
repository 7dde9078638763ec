// tests/support/live_editor.cpp - fork and exec of the editor with a pipe for its input.
#include "support/live_editor.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto WaitLimit = std::chrono::seconds(20);

}  // namespace

LiveEditor::LiveEditor(const Sandbox& box, const std::string& fileName, const std::string& screenPath)
    : screenPath_(screenPath.empty() ? box.path(".screen") : screenPath) {
  int fds[2];
  // Close-on-exec, so that another editor started later does not hold this input open.
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(fds[0], 0);
    ::close(fds[0]);
    ::close(fds[1]);
    const int out = ::open(screenPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    if (::chdir(box.dir().c_str()) != 0) ::_exit(126);
    ::setenv("TACTIKO_CONSOLE", "sjis", 1);
    ::unsetenv("TACTIKO_DIR");
    ::setenv("XDG_CONFIG_HOME", (box.dir() + "/.config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (box.dir() + "/.state").c_str(), 1);
    const std::string program = box.dir() + "/tactiko";
    ::execl(program.c_str(), program.c_str(), fileName.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[0]);
  input_ = fds[1];
}

LiveEditor::~LiveEditor() {
  if (input_ >= 0) ::close(input_);
  if (pid_ > 0 && !ended_) kill();
}

void LiveEditor::type(const std::string& line) {
  const std::string bytes = sjis(line);
  ASSERT_EQ(static_cast<ssize_t>(bytes.size()), ::write(input_, bytes.data(), bytes.size()));
}

bool LiveEditor::waitsAfter(const std::string& screenEnd) {
  const std::string end = sjis(screenEnd);
  const auto limit = Clock::now() + WaitLimit;
  while (Clock::now() < limit) {
    const std::string screen = readFile(screenPath_);
    if (screen.size() >= end.size() && screen.compare(screen.size() - end.size(), end.size(), end) == 0 &&
        isReadingInput()) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

int LiveEditor::kill() {
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  ended_ = true;
  return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

int LiveEditor::signal(int sig) {
  ::kill(pid_, sig);
  return waitForEnd();
}

void LiveEditor::send(int sig) { ::kill(pid_, sig); }

int LiveEditor::finish() {
  ::close(input_);
  input_ = -1;
  return waitForEnd();
}

int LiveEditor::waitForEnd() {
  int status = 0;
  ::waitpid(pid_, &status, 0);
  ended_ = true;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string LiveEditor::screen() const { return utf8(readFile(screenPath_)); }

// The kernel's record of the system call the process is blocked in: read on descriptor 0.
bool LiveEditor::isReadingInput() const {
  std::ifstream file("/proc/" + std::to_string(pid_) + "/syscall");
  long number = -1;
  std::string descriptor;
  if (!(file >> number >> descriptor)) return false;
  return number == SYS_read && descriptor == "0x0";
}
