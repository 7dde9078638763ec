// bench/kana_bench.cpp - tactiko-kana against MeCab's own parse loop with the same dictionary,
// on a few megabytes of ordinary prose, and tactiko-kana's peak memory at two input sizes.
//
// The prose is the print side of the development sentences, shuffled into paragraphs of
// three to eight sentences; BENCH_KANA_CORPUS names a UTF-8 file to use instead.
// `tactiko_kana_bench --write-corpus FILE` writes the corpus; `--mecab-loop DICDIR FILE`
// is the MeCab loop alone, as the benchmark runs it.
#include <unistd.h>

#include <mecab.h>

#include "bench/run_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t CorpusBytes = 3 << 20;
constexpr std::size_t SmallBytes = 1 << 20;
constexpr int Rounds = 5;  // the best of them: others share the machine

std::vector<std::string> devSentences() {
  std::vector<std::string> sentences;
  for (const char* name : {"rules.tsv", "heldout.tsv", "heldout2.tsv"}) {
    std::ifstream in(fs::path(DEVSET_DIR) / name);
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      const std::size_t last = line.rfind('\t');
      const std::size_t first = line.rfind('\t', last - 1);
      sentences.push_back(line.substr(first == std::string::npos ? 0 : first + 1, last - first - 1));
    }
  }
  return sentences;
}

std::string makeCorpus(std::size_t bytes) {
  if (const char* path = std::getenv("BENCH_KANA_CORPUS")) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str().substr(0, bytes);
  }
  const std::vector<std::string> sentences = devSentences();
  std::mt19937 random(17);
  std::string corpus;
  while (corpus.size() < bytes) {
    const int count = 3 + static_cast<int>(random() % 6);
    for (int i = 0; i < count; ++i) corpus += sentences[random() % sentences.size()];
    corpus += '\n';
  }
  return corpus;
}

// The commands run in turn, round after round, so that a busy moment of the machine
// falls on all of them; the best time of each.
std::vector<Timing> runRounds(const std::vector<std::vector<std::string>>& commands, const std::string& out) {
  std::vector<Timing> best(commands.size());
  for (int round = 0; round < Rounds; ++round) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
      best[i] = faster(best[i], runOnce(commands[i], out));
    }
  }
  return best;
}

// The API loop of a program that wants every token's features: one lattice a paragraph.
// Run as a process of its own, so that it pays the dictionary's load as tactiko-kana does.
int mecabApiLoop(const std::string& dicdir, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string rc = "-r/dev/null", dir = "-d" + dicdir;
  char* argv[] = {const_cast<char*>("bench"), rc.data(), dir.data()};
  MeCab::Model* model = MeCab::Model::create(3, argv);
  if (model == nullptr) {
    std::fprintf(stderr, "cannot open %s: %s\n", dicdir.c_str(), MeCab::getLastError());
    return 1;
  }
  MeCab::Tagger* tagger = model->createTagger();
  MeCab::Lattice* lattice = model->createLattice();
  std::size_t features = 0;
  for (std::string line; std::getline(in, line);) {
    lattice->set_sentence(line.data(), line.size());
    tagger->parse(lattice);
    for (const MeCab::Node* node = lattice->bos_node()->next; node != nullptr && node->stat != MECAB_EOS_NODE;
         node = node->next) {
      features += std::strlen(node->feature);
    }
  }
  std::printf("%zu feature bytes\n", features);
  delete lattice;
  delete tagger;
  delete model;
  return 0;
}

double megabytesPerSecond(std::size_t bytes, double seconds) { return bytes / 1e6 / seconds; }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--mecab-loop") == 0) return mecabApiLoop(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "--write-corpus") == 0) {  // for timing with other tools
    std::ofstream(argv[2], std::ios::binary) << makeCorpus(CorpusBytes);
    return 0;
  }
  const char* env = std::getenv("TACTIKO_MECAB_DICDIR");
  const std::string dicdir = env != nullptr ? env : "/var/lib/mecab/dic/unidic";
  const fs::path dir = fs::temp_directory_path() / ("tactiko-kana-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string corpus = makeCorpus(CorpusBytes);
  const std::string small = corpus.substr(0, corpus.rfind('\n', SmallBytes) + 1);
  const std::string big = (dir / "prose.txt").string(), little = (dir / "small.txt").string();
  std::ofstream(big, std::ios::binary) << corpus;
  std::ofstream(little, std::ios::binary) << small;
  const std::string tool = TACTIKO_KANA_EXE, out = (dir / "out.txt").string(), log = (dir / "log.txt").string();
  std::printf("corpus: %zu bytes of prose, %zu paragraphs; dictionary %s\n", corpus.size(),
              static_cast<std::size_t>(std::count(corpus.begin(), corpus.end(), '\n')), dicdir.c_str());

  const bool haveCommand = std::system("command -v mecab >/dev/null 2>&1") == 0;
  std::vector<std::vector<std::string>> commands = {
      {argv[0], "--mecab-loop", dicdir, big},
      {tool, "--no-wrap", "-e", "utf8", "-d", dicdir, big, out},
      {tool, "-e", "utf8", "-d", dicdir, big, out},
      {tool, "--no-wrap", "-e", "utf8", "-d", dicdir, little, out},
  };
  if (haveCommand) commands.push_back({"mecab", "-r", "/dev/null", "-d", dicdir, "-o", out, big});
  const std::vector<Timing> best = runRounds(commands, log);
  const double api = best[0].seconds;
  const Timing kana = best[1], wrapped = best[2], kanaSmall = best[3];
  std::printf("MeCab API loop (lattice a paragraph, every feature read): %6.2f MB/s\n", megabytesPerSecond(corpus.size(), api));
  if (haveCommand) {
    std::printf("mecab command, full output to a file:                   %6.2f MB/s\n",
                megabytesPerSecond(corpus.size(), best[4].seconds));
  }
  std::printf("tactiko-kana --no-wrap:                                 %6.2f MB/s (%.0f %% of the API loop)\n",
              megabytesPerSecond(corpus.size(), kana.seconds), 100 * api / kana.seconds);
  std::printf("tactiko-kana, wrapped for the page:                     %6.2f MB/s (%.0f %% of the API loop)\n",
              megabytesPerSecond(corpus.size(), wrapped.seconds), 100 * api / wrapped.seconds);
  std::printf("tactiko-kana peak memory: %ld kB on %zu bytes, %ld kB on %zu bytes\n", kanaSmall.peakKilobytes,
              small.size(), kana.peakKilobytes, corpus.size());
  fs::remove_all(dir);
  const bool fast = api / kana.seconds >= 0.5;
  const bool flat = kana.peakKilobytes <= kanaSmall.peakKilobytes + kanaSmall.peakKilobytes / 10;
  std::printf("%s: at least half the API loop's throughput; %s: memory flat in the input size\n",
              fast ? "ok" : "SLOW", flat ? "ok" : "GROWS");
  return fast && flat ? 0 : 1;
}
