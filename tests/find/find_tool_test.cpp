// tests/find/find_tool_test.cpp - tactiko-find run as a user runs it: texts, positions, counts, exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pagefile/base_format.h"
#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

std::string toolPath() { return (std::filesystem::path(TACTIKO_EXE).parent_path() / "tactiko-find").string(); }

const std::vector<std::string> Utf8Console = {"TACTIKO_CONSOLE=utf8"};

RunResult runFind(const TempDir& dir, const std::vector<std::string>& args,
                  const std::vector<std::string>& env = Utf8Console) {
  return runProgramIn(dir.path(), toolPath(), args, "", env);
}

const std::string PageLine = std::string(PageLineText, sizeof PageLineText - 2) + "\r\n";

// Two pages of 4 lines with page lines. A B C are ア イ ウ, K L M ナ ニ ヌ.
const std::string Book = baseHeader(2, 32, 4) + PageLine + "ABC KLM\r\n" + "KLM AB\r\n" + "C\r\n" + PageLine +
                         "ABCABC\r\n" + "M\r\n";

struct FindCase {
  const char* text;          // UTF-8 on a UTF-8 console
  int status;
  std::vector<std::string> places;  // PAGE:LINE:CELL of every match, in order
};

std::vector<std::string> placesIn(const std::string& out) {
  std::vector<std::string> places;
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end - at);
    const std::size_t first = line.find(':');
    places.push_back(line.substr(first + 1, line.find(": ", first) - first - 1));
    at = end == std::string::npos ? out.size() : end + 1;
  }
  return places;
}

}  // namespace

TEST(FindTool, TextsAsTypedOrAsCellsGiveTheirPlaces) {
  TempDir dir;
  writeFile(dir.file("BOOK.BSE"), Book);
  const FindCase cases[] = {
      {"アイウ", 0, {"1:2:1", "2:2:1", "2:2:4"}},
      {"1.12.14.", 0, {"1:2:1", "2:2:1", "2:2:4"}},   // Notation
      {"=⠁⠃⠉", 0, {"1:2:1", "2:2:1", "2:2:4"}},      // braille patterns
      {"=1.12.14", 0, {"1:2:1", "2:2:1", "2:2:4"}},    // dot groups, the last one unclosed
      {"ナニヌ　アイ", 0, {"1:3:1"}},
      {"=12.0.14.", 0, {"1:3:6"}},                     // over the end of line 3
      {"=14.0.1.", 0, {"1:4:1"}},                      // over the end of the page, its page line passed over
      {"=ヌ", 2, {}},
      {"=0.0.0.", 1, {}},                              // the page lines' blanks are never matched
      {"ナナ", 1, {}},
      {"", 2, {}},
      {"=", 2, {}},
      {"=127.", 2, {}},
  };
  for (const FindCase& c : cases) {
    const RunResult result = runFind(dir, {c.text, "BOOK.BSE"});
    EXPECT_EQ(c.status, result.status) << c.text << "\n" << result.err;
    EXPECT_EQ(c.places, placesIn(result.out)) << c.text;
    if (c.status == 2) {
      EXPECT_NE(std::string::npos, result.err.find("tactiko-find: ")) << c.text;
    }
  }
}

TEST(FindTool, LinesShownAsThePageDisplayShowsThemInTheConsoleEncoding) {
  TempDir dir;
  writeFile(dir.file("BOOK.BSE"), Book);
  const RunResult utf8 = runFind(dir, {"ナニヌ", "BOOK.BSE"});
  EXPECT_EQ(0, utf8.status);
  EXPECT_EQ("BOOK.BSE:1:2:5: アイウ　ナニヌ\nBOOK.BSE:1:3:1: ナニヌ　アイ\n", utf8.out);
  // Through a pipe on a Shift-JIS console: the text argument and the lines are Shift-JIS.
  const RunResult shiftJis = runFind(dir, {sjis("ナニヌ"), "BOOK.BSE"}, {});
  EXPECT_EQ(0, shiftJis.status);
  EXPECT_EQ(sjis(utf8.out), shiftJis.out);
}

TEST(FindTool, CountsEveryFileAndAFileThatCannotBeReadMakesStatusTwo) {
  TempDir dir;
  writeFile(dir.file("BOOK.BSE"), Book);
  writeFile(dir.file("OTHER.BSE"), baseHeader(1, 32, 4) + "KLM\r\n");
  writeFile(dir.file("NOTES.TXT"), "not a braille file\r\n");
  const RunResult counted = runFind(dir, {"-c", "=1.12.", "BOOK.BSE", "OTHER.BSE"});
  EXPECT_EQ(0, counted.status);
  EXPECT_EQ("BOOK.BSE:4\nOTHER.BSE:0\n", counted.out);

  const RunResult none = runFind(dir, {"-c", "=1.12.", "OTHER.BSE"});
  EXPECT_EQ(1, none.status);
  EXPECT_EQ("OTHER.BSE:0\n", none.out);

  // The missing file and the one that is no BASE file are named and skipped; the rest is searched.
  const RunResult partly = runFind(dir, {"-c", "=1.12.", "MISSING.BSE", "NOTES.TXT", "BOOK.BSE"});
  EXPECT_EQ(2, partly.status);
  EXPECT_EQ("BOOK.BSE:4\n", partly.out);
  EXPECT_NE(std::string::npos, partly.err.find("MISSING.BSE: cannot open"));
  EXPECT_NE(std::string::npos, partly.err.find("NOTES.TXT: not a BASE file"));

  EXPECT_EQ(2, runFind(dir, {"=1.", }).status);
  EXPECT_EQ(2, runFind(dir, {"-x", "=1.", "BOOK.BSE"}).status);
  const RunResult help = runFind(dir, {"--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_EQ(0u, help.out.find("Usage: tactiko-find"));
}
