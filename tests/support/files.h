// tests/support/files.h - temporary directories, whole-file reads and writes, fixture tables.
#pragma once

#include <string>

class TextStream;

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
// A program found on PATH, as a shell would find it; empty when there is none.
std::string programOnPath(const std::string& name);

// Opens one of the table streams of state on a temporary file and parses it as start-up
// does. text is UTF-8 with "\n"; it is stored as Shift-JIS with CR LF. Use raw() for
// exact bytes.
class FixtureTable {
 public:
  FixtureTable(TextStream& stream, const std::string& utf8Text);
  static void raw(TextStream& stream, const std::string& bytes);

 private:
  static void openAndParse(TextStream& stream, const std::string& path);
};

// Opens state.brailleFile "r+" on a temporary file holding bytes.
class FixtureBrailleFile {
 public:
  explicit FixtureBrailleFile(const std::string& bytes);
  std::string contents() const;  // the file's bytes now, pending output flushed
  const std::string& path() const { return path_; }

 private:
  TempDir dir_;
  std::string path_;
};

// A BASE header line with the given page count and layout, CR LF included.
std::string baseHeader(int pages = 1, int cells = 32, int lines = 22);
