// bench/diff_bench.cpp - tactiko-diff on a 10,000-page book against a copy that differs in
// ten places (time and peak memory, and the memory at 1,000 and 5,000 pages beside it,
// which must grow with the book and not with its square), and tactiko-find on the same book.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Cells = 32;
constexpr int Lines = 22;

struct Timing {
  double seconds = 1e9;
  long peakKilobytes = 0;
  int status = -1;
};

// The best wall time of rounds runs, its peak resident memory and the exit status.
Timing run(const std::vector<std::string>& args, int rounds) {
  Timing best;
  for (int round = 0; round < rounds; ++round) {
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int fd = ::open("/dev/null", O_WRONLY);
      ::dup2(fd, 1);
      std::vector<std::string> copy = args;
      std::vector<char*> argv;
      for (std::string& arg : copy) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    int status = 0;
    struct rusage usage;
    ::wait4(pid, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (seconds < best.seconds) best = {seconds, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  }
  return best;
}

// Text lines of words of two to six cells, as a book of prose has them.
std::vector<std::string> textLines(std::size_t count, std::mt19937& random) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::vector<std::string> lines;
  for (std::size_t n = 0; n < count; ++n) {
    std::string line;
    while (true) {
      std::string word;
      for (std::size_t k = 2 + random() % 5; k > 0; --k) word += letters[random() % letters.size()];
      if (line.size() + word.size() + 1 > Cells) break;
      if (!line.empty()) line += ' ';
      line += word;
    }
    lines.push_back(line);
  }
  return lines;
}

void writeBook(const std::string& path, const std::vector<std::string>& lines) {
  const std::size_t perPage = Lines - 1;
  const std::size_t pages = (lines.size() + perPage - 1) / perPage;
  std::string bytes(504, ' ');
  char counts[16];
  // The header holds four digits: a longer book says 9999, which no reader relies on.
  std::snprintf(counts, sizeof counts, "%04zu%02d%02d\r\n", pages < 9999 ? pages : 9999, Cells, Lines);
  bytes += counts;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i % perPage == 0) bytes += std::string(27, ' ') + "#\r\n";
    bytes += lines[i] + "\r\n";
  }
  std::ofstream(path, std::ios::binary) << bytes;
}

// Ten places: lines changed, inserted and deleted, and a word changed inside a line.
std::vector<std::string> withTenChanges(std::vector<std::string> lines) {
  const std::size_t step = lines.size() / 11;
  for (int place = 9; place >= 0; --place) {
    const std::size_t at = step * static_cast<std::size_t>(place + 1);
    switch (place % 4) {
      case 0: lines[at] = "CHANGED LINE " + std::to_string(place); break;
      case 1: lines.insert(lines.begin() + static_cast<long>(at), "INSERTED LINE"); break;
      case 2: lines.erase(lines.begin() + static_cast<long>(at)); break;
      default: lines[at].replace(0, 2, "QQ"); break;
    }
  }
  return lines;
}

}  // namespace

int main() {
  const fs::path tools = fs::path(TACTIKO_EXE).parent_path();
  const std::string diff = (tools / "tactiko-diff").string();
  const std::string find = (tools / "tactiko-find").string();
  const fs::path dir = fs::temp_directory_path() / ("tactiko-diff-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::printf("%-38s %10s %12s %7s\n", "run", "seconds", "peak KiB", "status");
  for (const std::size_t pages : {1000u, 5000u, 10000u}) {
    std::mt19937 random(static_cast<unsigned>(pages));
    const std::vector<std::string> lines = textLines(pages * (Lines - 1), random);
    const std::string a = (dir / "A.BSE").string();
    const std::string b = (dir / "B.BSE").string();
    writeBook(a, lines);
    writeBook(b, withTenChanges(lines));
    const Timing flows = run({diff, a, b}, 3);
    const Timing byPage = run({diff, "--pages", a, b}, 3);
    std::printf("tactiko-diff, %5zu pages, ten changes %10.3f %12ld %7d\n", pages, flows.seconds, flows.peakKilobytes,
                flows.status);
    std::printf("tactiko-diff --pages, %5zu pages       %10.3f %12ld %7d\n", pages, byPage.seconds,
                byPage.peakKilobytes, byPage.status);
    if (pages == 10000) {
      const Timing found = run({find, "=1.12.", a}, 3);
      std::printf("tactiko-find, %5zu pages                %10.3f %12ld %7d\n", pages, found.seconds,
                  found.peakKilobytes, found.status);
    }
  }
  fs::remove_all(dir);
  return 0;
}
