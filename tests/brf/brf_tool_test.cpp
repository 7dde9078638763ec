// tests/brf/brf_tool_test.cpp - tactiko-brf run as a user runs it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/sandbox.h"

namespace {

// The tool is built beside the program.
std::string toolPath() { return (std::filesystem::path(TACTIKO_EXE).parent_path() / "tactiko-brf").string(); }

// Runs tactiko-brf in dir with the arguments; standard input is empty.
RunResult runTool(const TempDir& dir, const std::vector<std::string>& args) {
  return runProgramIn(dir.path(), toolPath(), args);
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const std::string ThreePages = baseHeader(3, 32, 3) + "#AB\r\nABC\r\n\r\n" "P2\r\n  \r\n  \r\n" "XYZ\r\n";
const std::string ThreePagesBrf = "#AB\r\nABC\r\n\r\n\fP2\r\n  \r\n  \r\n\fXYZ\r\n";

}  // namespace

TEST(BrfTool, ExportAndImportThroughTheProgram) {
  TempDir dir;
  writeFile(dir.file("IN.BSE"), ThreePages);
  const RunResult exported = runTool(dir, {"export", "IN.BSE", "OUT.BRF"});
  EXPECT_EQ(0, exported.status);
  EXPECT_EQ("OUT.BRF: 3 pages, 7 lines\n", exported.out);
  EXPECT_EQ("", exported.err);
  EXPECT_EQ(ThreePagesBrf, readFile(dir.file("OUT.BRF")));

  const RunResult imported = runTool(dir, {"import", "--layout", "3203", "OUT.BRF", "BACK.BSE"});
  EXPECT_EQ(0, imported.status);
  EXPECT_EQ("BACK.BSE: 3 pages of 32 cells and 3 lines\n", imported.out);
  EXPECT_EQ(ThreePages, readFile(dir.file("BACK.BSE")));
}

TEST(BrfTool, ExportOptionsInAnyOrder) {
  TempDir dir;
  writeFile(dir.file("IN.BSE"), ThreePages);
  EXPECT_EQ(0, runTool(dir, {"export", "--no-page-lines", "IN.BSE", "--no-form-feed", "OUT.BRF"}).status);
  EXPECT_EQ("ABC\r\n\r\n  \r\n  \r\n", readFile(dir.file("OUT.BRF")));
  EXPECT_EQ(0, runTool(dir, {"export", "IN.BSE", "OUT.BRF", "--no-form-feed", "--form-feed"}).status);
  EXPECT_EQ(ThreePagesBrf, readFile(dir.file("OUT.BRF")));
}

TEST(BrfTool, ExportReportsLongLinesAndStillWrites) {
  TempDir dir;
  writeFile(dir.file("IN.BSE"), baseHeader(2, 4, 2) + "ABCD\r\nABCDE\r\nA\r\nABCDEFG");
  const RunResult run = runTool(dir, {"export", "IN.BSE", "OUT.BRF"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("tactiko-brf: IN.BSE: page 1, line 2: 5 cells, more than the 4 of a line\n"
            "tactiko-brf: IN.BSE: page 2, line 2: 7 cells, more than the 4 of a line\n",
            run.err);
  EXPECT_EQ("ABCD\r\nABCDE\r\n\fA\r\nABCDEFG\r\n", readFile(dir.file("OUT.BRF")));
}

TEST(BrfTool, ExportLayoutReportsLinesLongerThanTheEmbossersAndCutsNothing) {
  TempDir dir;
  const std::string base = baseHeader(1, 40, 3) + std::string(40, 'A') + "\r\nB\r\nC\r\n";
  writeFile(dir.file("IN.BSE"), base);
  const RunResult run = runTool(dir, {"export", "--layout", "3202", "IN.BSE", "OUT.BRF"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("tactiko-brf: IN.BSE: page 1, line 1: 40 cells, more than the 32 of a line\n", run.err);
  EXPECT_EQ("OUT.BRF: 2 pages of 32 cells and 2 lines, 3 lines\n", run.out);
  EXPECT_EQ(std::string(40, 'A') + "\r\nB\r\n\fC\r\n", readFile(dir.file("OUT.BRF")));
  EXPECT_EQ(base, readFile(dir.file("IN.BSE")));
  const RunResult refused = runTool(dir, {"export", "--layout=4025", "--no-form-feed", "IN.BSE", "NEW.BRF"});
  EXPECT_EQ(1, refused.status);
  EXPECT_TRUE(has(refused.err, "it cannot go with --no-form-feed")) << refused.err;
  EXPECT_FALSE(fileExists(dir.file("NEW.BRF")));
}

TEST(BrfTool, ImportRefusesBadCharactersWithLineAndColumn) {
  TempDir dir;
  writeFile(dir.file("IN.BRF"), "ABC\r\nA\tC\r\n\f\x7FY\r\n");
  const RunResult run = runTool(dir, {"import", "IN.BRF", "OUT.BSE", "--layout=3222"});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("tactiko-brf: IN.BRF: line 2, column 2: byte 0x09 is not one of the 64 braille code characters\n"
            "tactiko-brf: IN.BRF: line 3, column 2: byte 0x7F is not one of the 64 braille code characters\n"
            "tactiko-brf: IN.BRF: 2 bytes are no braille code characters; OUT.BSE not written\n",
            run.err);
  EXPECT_EQ("", run.out);
  EXPECT_FALSE(fileExists(dir.file("OUT.BSE")));
}

TEST(BrfTool, ManyFindingsAreCountedAfterTheFirstTwenty) {
  TempDir dir;
  writeFile(dir.file("IN.BRF"), std::string(25, '\x7F') + "\r\n");
  const RunResult run = runTool(dir, {"import", "IN.BRF", "OUT.BSE"});
  EXPECT_EQ(1, run.status);
  EXPECT_TRUE(has(run.err, "line 1, column 20: byte 0x7F"));
  EXPECT_FALSE(has(run.err, "column 21"));
  EXPECT_TRUE(has(run.err, "tactiko-brf: IN.BRF: 5 more not shown\n"));
  EXPECT_TRUE(has(run.err, "25 bytes are no braille code characters"));
}

TEST(BrfTool, ImportWarnsOfLongLinesAndLongPages) {
  TempDir dir;
  writeFile(dir.file("IN.BRF"), "ABC\r\nA\r\nB\r\n\fC");
  const RunResult run = runTool(dir, {"import", "IN.BRF", "OUT.BSE", "--layout", "0202"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("tactiko-brf: IN.BRF: line 1: 3 cells, more than the 2 of a line\n"
            "tactiko-brf: IN.BRF: line 3: page 1 has more than 2 lines and runs on into the next page\n",
            run.err);
  EXPECT_EQ(baseHeader(3, 2, 2) + "ABC\r\nA\r\nB\r\n  \r\nC\r\n", readFile(dir.file("OUT.BSE")));
}

TEST(BrfTool, ImportWithoutLayoutNamesTheLayoutOfTheFile) {
  std::string page;
  for (int i = 0; i < 25; ++i) page += (i == 3 ? std::string(40, 'A') : "B") + "\r\n";
  const struct { const char* name; std::string brf; std::string header; std::string said; } cases[] = {
      {"40 x 25 with form feeds", page + "\f" + page + "\fC\r\n", baseHeader(3, 40, 25),
       "4025: 40 cells per line (its longest line), 25 lines per page (its longest page)"},
      {"no form feeds: 25 lines", "AB\r\nABC\r\n", baseHeader(1, 3, 25),
       "0325: 3 cells per line (its longest line), 25 lines per page (it has no form feeds)"},
      {"at least 2", "A\f\f", baseHeader(1, 2, 2), "0202: 2 cells"},
      {"at most 99", std::string(120, 'A') + "\r\n", baseHeader(1, 99, 25), "9925: 99 cells"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir.file("IN.BRF"), c.brf);
    const RunResult run = runTool(dir, {"import", "IN.BRF", "OUT.BSE"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(c.header, readFile(dir.file("OUT.BSE")).substr(0, 514));
    EXPECT_TRUE(has(run.err, "tactiko-brf: IN.BRF: no --layout given; the file's own is " + c.said)) << run.err;
  }
}

TEST(BrfTool, ImportOfLowerCaseSaysSoOnce) {
  TempDir dir;
  writeFile(dir.file("IN.BRF"), "hello\r\nWORLD\r\nabc\r\n");
  const RunResult run = runTool(dir, {"import", "IN.BRF", "OUT.BSE", "--layout", "3222"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("tactiko-brf: IN.BRF: lower-case codes read as their capitals, the same cells (8 of them)\n", run.err);
  EXPECT_EQ(baseHeader(1) + "HELLO\r\nWORLD\r\nABC\r\n", readFile(dir.file("OUT.BSE")));
}

TEST(BrfTool, HelpForTheToolAndEachCommand) {
  TempDir dir;
  const struct { std::vector<std::string> args; const char* first; } cases[] = {
      {{"--help"}, "Usage: tactiko-brf export IN.BSE OUT.BRF"},
      {{"export", "--help"}, "Usage: tactiko-brf export IN.BSE OUT.BRF [--no-page-lines]"},
      {{"import", "--help"}, "Usage: tactiko-brf import IN.BRF|IN.PEF OUT.BSE [--layout CCLL] [--pef]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const RunResult run = runTool(dir, c.args);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(0u, run.out.find(c.first));
    EXPECT_EQ("", run.err);
  }
  EXPECT_TRUE(has(runTool(dir, {"import", "--help"}).out, "--layout CCLL"));
}

TEST(BrfTool, MistakesEndWithStatusOneAndAMessageNamingTheFile) {
  TempDir dir;
  writeFile(dir.file("BAD.BSE"), "not a header\r\n");
  writeFile(dir.file("IN.BRF"), "ABC\r\n");
  const struct { std::vector<std::string> args; const char* message; } cases[] = {
      {{}, "Usage: tactiko-brf"},
      {{"emboss"}, "tactiko-brf: unknown command emboss"},
      {{"export", "MISSING.BSE", "OUT.BRF"}, "tactiko-brf: MISSING.BSE: cannot open the BASE file\n"},
      {{"export", "BAD.BSE", "OUT.BRF"}, "tactiko-brf: BAD.BSE: not a BASE file"},
      {{"export", "BAD.BSE"}, "tactiko-brf: export needs IN.BSE and OUT.BRF"},
      {{"export", "BAD.BSE", "A", "B"}, "tactiko-brf: export: one file name too many: B\n"},
      {{"export", "BAD.BSE", "OUT.BRF", "--layout"}, "tactiko-brf: export: --layout needs four digits"},
      {{"import", "MISSING.BRF", "OUT.BSE"}, "tactiko-brf: MISSING.BRF: cannot open the BRF file\n"},
      {{"import", "IN.BRF", "OUT.BSE", "--layout", "3201"}, "--layout needs four digits"},
      {{"import", "IN.BRF", "OUT.BSE", "--layout"}, "not nothing"},
      {{"import", "IN.BRF", "NODIR/OUT.BSE"}, "tactiko-brf: NODIR/OUT.BSE: cannot create the BASE file\n"},
      {{"import", "IN.BRF", "IN.BRF"}, "tactiko-brf: IN.BRF: is the BRF file itself; not written\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const RunResult run = runTool(dir, c.args);
    EXPECT_EQ(1, run.status);
    EXPECT_TRUE(has(run.err, c.message)) << run.err;
    EXPECT_EQ("", run.out);
  }
  EXPECT_FALSE(fileExists(dir.file("OUT.BRF")));
  EXPECT_FALSE(fileExists(dir.file("OUT.BSE")));
  EXPECT_EQ("ABC\r\n", readFile(dir.file("IN.BRF")));
}

TEST(BrfTool, PefExportIsWellFormedXmlAndImportsBackToTheSameLines) {
  const std::string xmllint = programOnPath("xmllint");
  ASSERT_FALSE(xmllint.empty()) << "xmllint (Debian's libxml2-utils) is needed to check the PEF";
  TempDir dir;
  writeFile(dir.file("BOOK <1> & 2.BSE"), ThreePages);
  const RunResult exported = runTool(dir, {"export", "--pef", "BOOK <1> & 2.BSE", "BOOK.PEF"});
  EXPECT_EQ(0, exported.status);
  EXPECT_EQ("BOOK.PEF: 3 pages of 32 cells and 3 rows\n", exported.out);
  const RunResult lint = runProgramIn(dir.path(), xmllint, {"--noout", "BOOK.PEF"});
  EXPECT_EQ(0, lint.status) << lint.err;
  EXPECT_EQ("", lint.err);
  EXPECT_TRUE(has(readFile(dir.file("BOOK.PEF")), "<dc:title>BOOK &lt;1&gt; &amp; 2</dc:title>"));

  const RunResult imported = runTool(dir, {"import", "BOOK.PEF", "BACK.BSE"});
  EXPECT_EQ(0, imported.status);
  EXPECT_EQ("tactiko-brf: BOOK.PEF: no --layout given; the PEF's page size is 3203: 32 cells per line, "
            "3 lines per page\n", imported.err);
  EXPECT_EQ("BACK.BSE: 3 pages of 32 cells and 3 lines\n", imported.out);
  EXPECT_EQ(ThreePages, readFile(dir.file("BACK.BSE")));
}

TEST(BrfTool, PefImportRefusesWithLineAndReason) {
  TempDir dir;
  writeFile(dir.file("BOOK.BSE"), ThreePages);
  ASSERT_EQ(0, runTool(dir, {"export", "--pef", "BOOK.BSE", "GOOD.PEF"}).status);
  const std::string pef = readFile(dir.file("GOOD.PEF"));
  const std::size_t row = pef.find("<row>\xE2\xA0\x8F");  // the first row of page 2, on line 20
  ASSERT_NE(std::string::npos, row);
  std::string longRow = "<row>";
  for (int i = 0; i < 33; ++i) longRow += "\xE2\xA0\x81";
  writeFile(dir.file("LONG.PEF"), pef.substr(0, row) + longRow + "</row>" + pef.substr(pef.find("</row>", row) + 6));
  writeFile(dir.file("CUT.PEF"), pef.substr(0, row));
  writeFile(dir.file("OLD.BSE"), ThreePages);
  const struct { const char* file; const char* err; } cases[] = {
      {"LONG.PEF", "tactiko-brf: LONG.PEF: line 20: a row of 33 cells, longer than the 32 of its page\n"},
      {"CUT.PEF", "tactiko-brf: CUT.PEF: line 20: not well-formed XML: the document ends before its elements are closed\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const RunResult run = runTool(dir, {"import", c.file, "OLD.BSE", "--layout", "3203"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(0u, run.err.find(c.err)) << run.err;
    EXPECT_TRUE(has(run.err, std::string(c.file) + ": not read; OLD.BSE not written\n")) << run.err;
    EXPECT_EQ(ThreePages, readFile(dir.file("OLD.BSE")));
  }
  const RunResult forced = runTool(dir, {"import", "--pef", "BOOK.BSE", "NEW.BSE"});
  EXPECT_EQ(1, forced.status);  // a BASE file is no XML
  EXPECT_FALSE(fileExists(dir.file("NEW.BSE")));
}
