// bench/bench.cpp - throughput of "/N" and "/R" against iconv, peak memory, and the cost
// of counting positions and showing a page on a 1,000-page file.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/corpus.h"
#include "bench/run_command.h"
#include "editor/browse.h"
#include "frame/run_state.h"
#include "pagefile/position.h"
#include "platform/console.h"
#include "tables/table_reader.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The best of `rounds` runs of a command in dir.
Timing runCommand(const std::vector<std::string>& args, const std::string& dir, const std::string& out, int rounds) {
  Timing best;
  for (int round = 0; round < rounds; ++round) best = faster(best, runOnce(args, out, dir));
  return best;
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

template <typename F>
double millisecondsPerCall(int calls, F call) {
  const auto start = Clock::now();
  for (int i = 0; i < calls; ++i) call();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / calls;
}

// Counting every line from the first body line, as a reference for the kept line ends.
void plainCount(long offset) {
  TextStream& file = state.brailleFile;
  file.seek(514);
  int lines = 0;
  char piece[TableLineSize];
  while (file.tell() < offset && file.readLine(piece, TableLineSize) > 0) ++lines;
  state.place.line = static_cast<std::int16_t>(lines % state.place.linesPerPage);
}

void benchLongFile(const std::string& dir, const std::string& dataDir) {
  const int pages = 1000;
  const std::string path = dir + "/BOOK.BSE";
  writeBytes(path, makeBaseFile(pages));
  state.brailleFile.open(path.c_str(), "r+");
  const long length = state.brailleFile.length();
  std::printf("1,000-page file: %d lines, %.0f KB\n", pages * 22, length / 1024.0);
  std::printf("  plain count of every line:          %8.3f ms a call\n",
              millisecondsPerCall(50, [&] { plainCount(length); }));
  std::printf("  positionFromOffset, first call:     %8.3f ms (after each new open)\n",
              millisecondsPerCall(20, [&] {
                state.brailleFile.open(path.c_str(), "r+");
                positionFromOffset(length);
              }));
  std::printf("  positionFromOffset, later calls:    %8.3f ms a call (end of file)\n",
              millisecondsPerCall(1000, [&] { positionFromOffset(length); }));
  std::printf("  positionFromOffset, after a cell:   %8.3f ms a call (a byte appended each time)\n",
              millisecondsPerCall(200, [&] {
                state.brailleFile.seek(state.brailleFile.length());
                state.brailleFile.writeByte('A');
                state.brailleFile.flush();
                positionFromOffset(state.brailleFile.length());
              }));
  // A page display: the browse line "500", as typed.
  for (const char* name : {"TENJI.DAT", "HAN2NUM.DAT", "ZEN2NUM.DAT", "ZEN2ZEN.DAT"}) {
    TextStream* stream = name[0] == 'T' ? &state.cellTableFile : name[0] == 'H' ? &state.han2numFile
                         : name[3] == '2' && name[4] == 'N' ? &state.zen2numFile : &state.zen2zenFile;
    stream->open((dataDir + "/" + name).c_str(), "r");
  }
  loadTables();
  std::string out;
  const double pageMs = millisecondsPerCall(20, [&] {
    out.clear();
    consoleUseForTest("", &out);
    browsePageCommand("500");
    flushConsole();
  });
  std::printf("  page display of page 500:           %8.3f ms (%zu bytes shown)\n", pageMs, out.size());
  resetConsole();
  closeAllStreams();
}

}  // namespace

int main(int argc, char** argv) {
  // Arguments: megabytes of corpus, and a directory to keep the corpus and the outputs in
  // (for comparing two builds). TACTIKO_BENCH_EXE names another tactiko to time.
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 8;
  const char* otherExe = std::getenv("TACTIKO_BENCH_EXE");
  const std::string exe = otherExe != nullptr ? otherExe : TACTIKO_EXE;
  const std::string dataDir = fs::path(TACTIKO_EXE).parent_path();
  char pattern[] = "/tmp/tactiko-bench-XXXXXX";
  const bool keep = argc > 2;
  const std::string dir = keep ? argv[2] : ::mkdtemp(pattern);
  if (keep) fs::create_directories(dir);

  const std::string corpus = makeKanaCorpus(megabytes << 20);
  writeBytes(dir + "/corpus.txt", corpus);
  const double inMb = corpus.size() / 1e6;
  std::printf("corpus: %.2f MB of kana lines (Shift-JIS, CR LF)\n", inMb);

  const Timing iconv = runCommand({"iconv", "-f", "CP932", "-t", "UTF-8", "corpus.txt"}, dir, dir + "/utf8.txt", 5);
  const Timing toBraille = runCommand({exe, "/N", "corpus.txt", "book.bse"}, dir, dir + "/n.log", 3);
  const Timing fromUtf8 = runCommand({exe, "/N", "utf8.txt", "book8.bse"}, dir, dir + "/n8.log", 3);
  const double brailleMb = fs::file_size(dir + "/book.bse") / 1e6;
  const Timing toText = runCommand({exe, "/R", "book.bse", "back.txt"}, dir, dir + "/r.log", 3);

  const double iconvRate = inMb / iconv.seconds;
  std::printf("iconv -f CP932 -t UTF-8: %7.3f s %8.1f MB/s\n", iconv.seconds, iconvRate);
  std::printf("/N corpus -> BASE:       %7.3f s %8.1f MB/s  %5.1f %% of iconv  peak RSS %.1f MB\n",
              toBraille.seconds, inMb / toBraille.seconds, 100 * inMb / toBraille.seconds / iconvRate,
              toBraille.peakKilobytes / 1024.0);
  std::printf("/N same text in UTF-8:    %7.3f s %8.1f MB/s  %5.1f %% of iconv  peak RSS %.1f MB\n",
              fromUtf8.seconds, inMb / fromUtf8.seconds, 100 * inMb / fromUtf8.seconds / iconvRate,
              fromUtf8.peakKilobytes / 1024.0);
  std::printf("/R BASE (%.2f MB) -> text: %7.3f s %8.1f MB/s  %5.1f %% of iconv  peak RSS %.1f MB\n",
              brailleMb, toText.seconds, brailleMb / toText.seconds, 100 * brailleMb / toText.seconds / iconvRate,
              toText.peakKilobytes / 1024.0);
  benchLongFile(dir, dataDir);
  if (!keep) fs::remove_all(dir);
  return 0;
}
