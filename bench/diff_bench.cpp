// bench/diff_bench.cpp - tactiko-diff on a 10,000-page book against a copy that differs in
// ten places (time and peak memory, and the memory at 1,000 and 5,000 pages beside it,
// which must grow with the book and not with its square), and tactiko-find on the same book.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/run_command.h"

namespace fs = std::filesystem;

namespace {

constexpr int Cells = 32;
constexpr int Lines = 22;

// The best of rounds runs.
Timing best(const std::vector<std::string>& args, int expectedStatus, int rounds = 3) {
  Timing fastest;
  for (int round = 0; round < rounds; ++round) fastest = faster(fastest, runOnce(args, "/dev/null", "", expectedStatus));
  return fastest;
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
  std::printf("%-38s %10s %12s\n", "run", "seconds", "peak KiB");
  for (const std::size_t pages : {1000u, 5000u, 10000u}) {
    std::mt19937 random(static_cast<unsigned>(pages));
    const std::vector<std::string> lines = textLines(pages * (Lines - 1), random);
    const std::string a = (dir / "A.BSE").string();
    const std::string b = (dir / "B.BSE").string();
    writeBook(a, lines);
    writeBook(b, withTenChanges(lines));
    const Timing flows = best({diff, a, b}, 1);
    const Timing byPage = best({diff, "--pages", a, b}, 1);
    std::printf("tactiko-diff, %5zu pages, ten changes %10.3f %12ld\n", pages, flows.seconds, flows.peakKilobytes);
    std::printf("tactiko-diff --pages, %5zu pages       %10.3f %12ld\n", pages, byPage.seconds, byPage.peakKilobytes);
    if (pages == 10000) {
      const Timing found = best({find, "=1.12.", a}, 0);
      std::printf("tactiko-find, %5zu pages                %10.3f %12ld\n", pages, found.seconds, found.peakKilobytes);
    }
  }
  fs::remove_all(dir);
  return 0;
}
