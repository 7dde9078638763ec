// tests/e2e/editor_kill_test.cpp - killed while it waits for a console line, the editor has lost no cell.
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto WaitLimit = std::chrono::seconds(20);

// The program run in the sandbox with a pipe for its standard input, so that the test
// decides when each line arrives.
class LiveEditor {
 public:
  LiveEditor(const Sandbox& box, const std::string& fileName) : screenPath_(box.path(".screen")) {
    int fds[2];
    if (::pipe(fds) != 0) return;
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
      const std::string program = box.dir() + "/tactiko";
      ::execl(program.c_str(), program.c_str(), fileName.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[0]);
    input_ = fds[1];
  }
  ~LiveEditor() {
    if (input_ >= 0) ::close(input_);
    if (pid_ > 0 && !ended_) kill();
  }

  void type(const std::string& line) {
    const std::string bytes = sjis(line);
    ASSERT_EQ(static_cast<ssize_t>(bytes.size()), ::write(input_, bytes.data(), bytes.size()));
  }

  // True once the screen ends with the text and the program sits in a read of its input.
  bool waitsAfter(const std::string& screenEnd) {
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

  // SIGKILL: no exit handler, no flush; only what is already in the file counts.
  int kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ended_ = true;
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
  }

  std::string screen() const { return utf8(readFile(screenPath_)); }

 private:
  // The kernel's record of the system call the process is blocked in: read on descriptor 0.
  bool isReadingInput() const {
    std::ifstream file("/proc/" + std::to_string(pid_) + "/syscall");
    long number = -1;
    std::string descriptor;
    if (!(file >> number >> descriptor)) return false;
    return number == SYS_read && descriptor == "0x0";
  }

  std::string screenPath_;
  pid_t pid_ = -1;
  int input_ = -1;
  bool ended_ = false;
};

std::string header() { return std::string(504, ' ') + "00013222\r\n"; }

}  // namespace

TEST(EditorKill, EveryTypedCellIsInTheFileWhileTheEditorWaitsForALine) {
  Sandbox box;
  LiveEditor editor(box, "NEW.BSE");
  ASSERT_TRUE(editor.waitsAfter("現在地は1ページ 1行 1桁です.\n")) << editor.screen();
  editor.type("1.12./\n");
  ASSERT_TRUE(editor.waitsAfter("アイ↓\n")) << editor.screen();
  EXPECT_EQ(header() + "AB\r\n", box.read("NEW.BSE"));
  editor.type("14.1.\n");
  ASSERT_TRUE(editor.waitsAfter("ウア\n")) << editor.screen();
  EXPECT_EQ(SIGKILL, editor.kill());
  EXPECT_EQ(header() + "AB\r\nCA", box.read("NEW.BSE"));
}

TEST(EditorKill, CellsAreInTheFileWhileTheLayoutPromptWaits) {
  Sandbox box;
  LiveEditor editor(box, "NEW.BSE");
  editor.type("1.1./1.\n$12\n12.\n$25\n");
  ASSERT_TRUE(editor.waitsAfter("現在の桁行数は 3222 です。\n")) << editor.screen();
  EXPECT_EQ(SIGKILL, editor.kill());
  EXPECT_EQ(header() + "AA\r\nB", box.read("NEW.BSE"));
}
