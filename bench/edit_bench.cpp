// bench/edit_bench.cpp - tactiko-edit on a pseudo-terminal over a 9,999-page 32 x 22 file:
// open to the first drawn screen, keystroke to redrawn screen with the cursor on page
// 5,000, save, and the resident memory at its peak. Prints the figures; fails nothing.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int Pages = 9999, Cells = 32, Lines = 22;
constexpr char FrameEnd[] = "\x1b[?2026l";  // closes every drawn screen

double nowMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string makeBook() {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d%02d%02d", Pages, Cells, Lines);
  std::string bytes = std::string(504, ' ') + digits + "\r\n";
  const char codes[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  unsigned seed = 12345;
  for (long line = 0; line < static_cast<long>(Pages) * Lines; ++line) {
    std::string text;
    while (static_cast<int>(text.size()) < Cells - 4) {
      seed = seed * 1103515245u + 12345u;
      const int word = 2 + static_cast<int>((seed >> 16) % 6);
      for (int i = 0; i < word; ++i) text += codes[(seed >> (i + 3)) % 26];
      text += ' ';
    }
    text.resize(Cells - 2);
    bytes += text + "\r\n";
  }
  return bytes;
}

class Pty {
 public:
  Pty(const std::string& exe, const std::string& dir, const std::string& file) {
    winsize size{};
    size.ws_row = 50;
    size.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      ::setenv("TACTIKO_DIR", dir.c_str(), 1);
      ::setenv("TACTIKO_CONSOLE", "utf8", 1);
      ::setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1);
      ::setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
      ::execl(exe.c_str(), exe.c_str(), file.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Pty() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
  }
  void type(const std::string& bytes) {
    if (::write(master_, bytes.data(), bytes.size()) < 0) std::perror("write");
  }
  // Reads until text has come behind what was read before; false after ms.
  bool waitFor(const std::string& text, int ms) {
    const double deadline = nowMs() + ms;
    for (;;) {
      const std::size_t at = out_.find(text, seen_);
      if (at != std::string::npos) {
        seen_ = at + text.size();
        return true;
      }
      const double left = deadline - nowMs();
      if (left <= 0) return false;
      pollfd p = {master_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left) + 1) <= 0) continue;
      char buf[65536];
      const ssize_t got = ::read(master_, buf, sizeof buf);
      if (got <= 0) return false;
      out_.append(buf, static_cast<std::size_t>(got));
      // A terminal with the keyboard protocol: chords end at their keys' release.
      if (!answered_ && out_.find("\x1b[?u") != std::string::npos) {
        answered_ = true;
        type("\x1b[?0u\x1b[?62;22c");
      }
    }
  }
  long peakKb() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
  }
  int finish() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  int master_ = -1;
  int pid_ = -1;
  std::string out_;
  std::size_t seen_ = 0;
  bool answered_ = false;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / ("tactiko_edit_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const char* name : {"CONFIG.DAT", "COMMAND.DAT", "TENJI.DAT", "HAN2NUM.DAT", "ZEN2NUM.DAT", "ZEN2ZEN.DAT"}) {
    fs::copy_file(fs::path(DATA_DIR) / name, dir / name, fs::copy_options::overwrite_existing);
  }
  {
    std::ofstream(dir / "book.bse", std::ios::binary) << makeBook();
  }
  std::printf("tactiko-edit on %d pages of %d x %d (%ld bytes)\n", Pages, Cells, Lines,
              static_cast<long>(fs::file_size(dir / "book.bse")));
  int status = 0;
  {
    const double start = nowMs();
    Pty pty(TACTIKO_EDIT_EXE, dir.string(), "book.bse");
    if (!pty.waitFor(FrameEnd, 10000)) {
      std::puts("no first screen");
      return 1;
    }
    std::printf("open to first screen: %.1f ms (limit 300)\n", nowMs() - start);
    pty.waitFor(FrameEnd, 500);  // the keyboard protocol's answer may redraw once
    pty.type("\x07");
    pty.waitFor(FrameEnd, 2000);
    pty.type("5000\r");
    pty.waitFor(FrameEnd, 2000);
    // Keys that each change the screen: a chord (press and release of F), moves, a split
    // and a join, undo and redo.
    const std::vector<std::string> keys = {"\x1b[102u\x1b[102;1:3u", "\x1b[C", "\x1b[D", "\r", "\x7f",
                                           "\x1b[B", "\x1b[A", "\x1a", "\x19", "\x1b[3~"};
    std::vector<double> times;
    for (int round = 0; round < 40; ++round) {
      for (const std::string& key : keys) {
        const double before = nowMs();
        pty.type(key);
        if (!pty.waitFor(FrameEnd, 2000)) {
          std::puts("a key drew nothing");
          return 1;
        }
        times.push_back(nowMs() - before);
      }
    }
    std::printf("keystroke to redrawn screen on page 5000: median %.2f ms, worst %.2f ms over %zu keys "
                "(limits 16 and 50)\n",
                median(times), *std::max_element(times.begin(), times.end()), times.size());
    const double saveStart = nowMs();
    pty.type("\x13");
    if (!pty.waitFor("保存しました.", 10000) || !pty.waitFor(FrameEnd, 2000)) {
      std::puts("no save");
      return 1;
    }
    std::printf("save: %.1f ms (limit 300)\n", nowMs() - saveStart);
    std::printf("resident memory at its peak: %.1f MB (limit 64)\n", static_cast<double>(pty.peakKb()) / 1024.0);
    pty.type("\x11");
    status = pty.finish();
  }
  fs::remove_all(dir);
  return status;
}
