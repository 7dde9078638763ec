// tests/layout/layout_tool_test.cpp - tactiko-layout run as a user runs it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pagefile/base_format.h"
#include "support/files.h"
#include "support/sandbox.h"

namespace {

// The tool is built beside the program.
std::string toolPath() { return (std::filesystem::path(TACTIKO_EXE).parent_path() / "tactiko-layout").string(); }

RunResult runTool(const TempDir& dir, const std::vector<std::string>& args) {
  return runProgramIn(dir.path(), toolPath(), args);
}

const std::string PageLine = std::string(PageLineText, sizeof PageLineText - 2) + "\r\n";
const std::string Filler = "  \r\n";

// Text line n: a few words, different on every line.
std::string textLine(int n) { return "AB " + std::string(1, static_cast<char>('A' + n % 26)) + std::to_string(n); }

std::string textLines(int from, int count) {
  std::string body;
  for (int n = from; n < from + count; ++n) body += textLine(n) + "\r\n";
  return body;
}

std::string repeat(const std::string& line, int count) {
  std::string body;
  for (int i = 0; i < count; ++i) body += line;
  return body;
}

// Three pages of 32 x 22 with page lines: a full page, a page ended by a page break after
// ten lines, and a last page of five lines.
const std::string ThreePages = baseHeader(3, 32, 22) + PageLine + textLines(0, 21) + PageLine + textLines(21, 10) +
                               repeat(Filler, 11) + PageLine + textLines(31, 5);

}  // namespace

TEST(LayoutTool, TwentyTwoLinesToEighteenAndBackKeepsTextAndPageBreaks) {
  TempDir dir;
  writeFile(dir.file("IN.BSE"), ThreePages);
  const RunResult there = runTool(dir, {"IN.BSE", "OUT.BSE", "3218"});
  EXPECT_EQ(0, there.status) << there.err;
  EXPECT_EQ("IN.BSE: text lines 36, page breaks 1, its page lines left out\n"
            "OUT.BSE: 3 pages of 32 cells and 18 lines, page lines\n",
            there.out);
  // The text of the full page runs on; the page break still ends the second page early.
  EXPECT_EQ(baseHeader(3, 32, 18) + PageLine + textLines(0, 17) + PageLine + textLines(17, 14) + repeat(Filler, 3) +
                PageLine + textLines(31, 5),
            readFile(dir.file("OUT.BSE")));

  ASSERT_EQ(0, runTool(dir, {"OUT.BSE", "BACK.BSE", "3222"}).status);
  EXPECT_EQ(ThreePages, readFile(dir.file("BACK.BSE")));
  EXPECT_EQ(ThreePages, readFile(dir.file("IN.BSE")));
}

TEST(LayoutTool, NumberedPageLinesAndNoneOnRequest) {
  TempDir dir;
  writeFile(dir.file("IN.BSE"), ThreePages);
  ASSERT_EQ(0, runTool(dir, {"IN.BSE", "NUM.BSE", "3218", "--numbers"}).status);
  const std::string numbered = readFile(dir.file("NUM.BSE"));
  for (const char* number : {"#A", "#B", "#C"}) {
    EXPECT_NE(std::string::npos, numbered.find("\r\n" + std::string(30, ' ') + number + "\r\n")) << number;
  }
  // Numbered page lines are page lines too: left out again, the text as before, and the
  // new page lines numbered anew (not a lone number sign each).
  const RunResult back = runTool(dir, {"NUM.BSE", "BACK.BSE", "3222"});
  ASSERT_EQ(0, back.status);
  EXPECT_NE(std::string::npos, back.out.find("3 pages of 32 cells and 22 lines, numbered page lines")) << back.out;
  const auto numberedLine = [](const char* number) { return std::string(30, ' ') + number + "\r\n"; };
  EXPECT_EQ(baseHeader(3, 32, 22) + numberedLine("#A") + textLines(0, 21) + numberedLine("#B") + textLines(21, 10) +
                repeat(Filler, 11) + numberedLine("#C") + textLines(31, 5),
            readFile(dir.file("BACK.BSE")));
  ASSERT_EQ(0, runTool(dir, {"NUM.BSE", "PLAIN.BSE", "3222", "--no-numbers"}).status);
  EXPECT_EQ(ThreePages, readFile(dir.file("PLAIN.BSE")));

  const RunResult bare = runTool(dir, {"--no-page-lines", "IN.BSE", "BARE.BSE", "3222"});
  ASSERT_EQ(0, bare.status);
  EXPECT_EQ(baseHeader(3, 32, 22) + textLines(0, 22) + textLines(22, 9) + repeat(Filler, 13) + textLines(31, 5),
            readFile(dir.file("BARE.BSE")));
}

TEST(LayoutTool, FileWithoutPageLinesKeepsItsLineZeroWrapsLongLinesAndKeepsABlankPage) {
  TempDir dir;
  // 8 x 3 without page lines: a page ended early, a blank page, a line too long for six
  // cells and an unfinished last line.
  const std::string in = baseHeader(4, 8, 3) + "  \r\nAB CD\r\n" + Filler + repeat(Filler, 3) + "ABCD EFGH\r\nXY";
  writeFile(dir.file("IN.BSE"), in);
  const RunResult run = runTool(dir, {"IN.BSE", "OUT.BSE", "0604"});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ("IN.BSE: text lines 4, page breaks 2\n"
            "OUT.BSE: lines wrapped at the new width 1\n"
            "OUT.BSE: 3 pages of 6 cells and 4 lines, no page lines\n",
            run.out);
  EXPECT_EQ(baseHeader(3, 6, 4) + "  \r\nAB CD\r\n" + repeat(Filler, 2) + repeat(Filler, 4) + "ABCD \r\nEFGH\r\nXY",
            readFile(dir.file("OUT.BSE")));
}

TEST(LayoutTool, RefusalsLeaveEveryFileAsItWas) {
  TempDir dir;
  writeFile(dir.file("IN.BSE"), ThreePages);
  writeFile(dir.file("OLD.BSE"), "keep me");
  writeFile(dir.file("TEXT.TXT"), "no header\r\n");
  ASSERT_EQ(0, ::link(dir.file("IN.BSE").c_str(), dir.file("LINK.BSE").c_str()));
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"IN.BSE", "IN.BSE", "3218"}, "tactiko-layout: IN.BSE: is the input file IN.BSE itself; not written\n"},
      {{"IN.BSE", "./LINK.BSE", "3218"},
       "tactiko-layout: ./LINK.BSE: is the input file IN.BSE itself; not written\n"},
      {{"TEXT.TXT", "OLD.BSE", "3218"},
       "tactiko-layout: TEXT.TXT: not a BASE file (the first line is not a valid header)\n"},
      {{"NONE.BSE", "OLD.BSE", "3218"}, "tactiko-layout: NONE.BSE: cannot open the BASE file\n"},
      {{"IN.BSE", "OLD.BSE", "3201"},
       "tactiko-layout: the layout needs four digits CCLL, cells per line and lines per page, each 02 or more "
       "(as 3218), not 3201\n"},
      {{"IN.BSE", "OLD.BSE"}, "tactiko-layout: needs IN.BSE, OUT.BSE and the layout CCLL (see tactiko-layout --help)\n"},
      {{"IN.BSE", "OLD.BSE", "3218", "--wide"}, "tactiko-layout: unknown option --wide (see tactiko-layout --help)\n"},
      {{"IN.BSE", "OLD.BSE", "3218", "--numbers", "--no-page-lines"},
       "tactiko-layout: --numbers numbers the page lines, which --no-page-lines leaves out\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    const RunResult run = runTool(dir, c.args);
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(c.err, run.err);
    EXPECT_EQ("", run.out);
    EXPECT_EQ(ThreePages, readFile(dir.file("IN.BSE")));
    EXPECT_EQ("keep me", readFile(dir.file("OLD.BSE")));
  }
}

TEST(LayoutTool, MorePagesThanAHeaderCountsIsRefused) {
  TempDir dir;
  writeFile(dir.file("IN.BSE"), baseHeader(203, 32, 99) + repeat("A\r\n", 20000));
  writeFile(dir.file("OLD.BSE"), "keep me");
  const RunResult run = runTool(dir, {"IN.BSE", "OLD.BSE", "3202", "--page-lines"});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("tactiko-layout: OLD.BSE: 20000 pages, more than the 9999 a BASE file can count; not written\n", run.err);
  EXPECT_EQ("keep me", readFile(dir.file("OLD.BSE")));
}

TEST(LayoutTool, HelpAndUsage) {
  TempDir dir;
  const RunResult help = runTool(dir, {"--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_EQ(0u, help.out.find("Usage: tactiko-layout IN.BSE OUT.BSE CCLL"));
  const RunResult bare = runTool(dir, {});
  EXPECT_EQ(1, bare.status);
  EXPECT_EQ(0u, bare.err.find("Usage: tactiko-layout"));
}

namespace {

// The peak memory of tactiko-layout run in dir with the arguments, in kilobytes; -1 when
// it did not end with status 0.
long peakKilobytes(const TempDir& dir, const std::vector<std::string>& args) {
  const std::string exe = toolPath();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char*> argv = {const_cast<char*>(exe.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

}  // namespace

// A page at a time: a book of 4,000 pages takes no more memory than one of 40.
TEST(LayoutTool, MemoryIsAPagesNotTheBooks) {
  TempDir dir;
  const auto book = [&](const char* name, int pages) {
    std::string base = baseHeader(pages, 32, 22);
    for (int line = 0; line < pages * 22; ++line) {
      base += line % 22 == 0 ? std::string(27, ' ') + "#\r\n" : std::string(32, static_cast<char>('A' + line % 26)) + "\r\n";
    }
    writeFile(dir.file(name), base);
  };
  book("SMALL.BSE", 40);
  book("LARGE.BSE", 4000);  // 3 MB of cells
  const long small = peakKilobytes(dir, {"SMALL.BSE", "SMALL25.BSE", "4025"});
  const long large = peakKilobytes(dir, {"LARGE.BSE", "LARGE25.BSE", "4025"});
  ASSERT_GT(small, 0);
  ASSERT_GT(large, 0);
  EXPECT_LT(large - small, 2048) << small << " KB for 40 pages, " << large << " KB for 4,000";
  EXPECT_TRUE(fileExists(dir.file("LARGE25.BSE")));
}
