// tests/support/files.cpp - temporary files and fixture tables for unit tests.
#include "support/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "frame/run_state.h"
#include "platform/text_stream.h"
#include "support/sjis.h"
#include "tables/table_reader.h"

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/tactiko-test-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool fileExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

std::string programOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string candidate = dirs.substr(start, end - start) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

namespace {

TempDir& fixtureDir() {
  static TempDir dir;
  return dir;
}

int fixtureCount = 0;

}  // namespace

FixtureTable::FixtureTable(TextStream& stream, const std::string& utf8Text) { raw(stream, crlf(sjis(utf8Text))); }

void FixtureTable::raw(TextStream& stream, const std::string& bytes) {
  const std::string path = fixtureDir().file("table" + std::to_string(++fixtureCount) + ".DAT");
  writeFile(path, bytes);
  openAndParse(stream, path);
}

void FixtureTable::openAndParse(TextStream& stream, const std::string& path) {
  if (!stream.open(path.c_str(), "r")) throw std::runtime_error("cannot open fixture " + path);
  if (&stream == &state.cellTableFile) loadCellTable();
  if (&stream == &state.han2numFile) loadHan2Num();
  if (&stream == &state.zen2numFile) loadZen2Num();
  if (&stream == &state.zen2zenFile) loadZen2Zen();
}

FixtureBrailleFile::FixtureBrailleFile(const std::string& bytes) : path_(dir_.file("TEST.BSE")) {
  writeFile(path_, bytes);
  if (!state.brailleFile.open(path_.c_str(), "r+")) throw std::runtime_error("cannot open " + path_);
}

std::string FixtureBrailleFile::contents() const {
  state.brailleFile.flush();
  return readFile(path_);
}

std::string baseHeader(int pages, int cells, int lines) {
  char counts[16];
  std::snprintf(counts, sizeof counts, "%04d%02d%02d", pages, cells, lines);
  return std::string(504, ' ') + counts + "\r\n";
}
