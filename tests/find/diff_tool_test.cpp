// tests/find/diff_tool_test.cpp - tactiko-diff run as a user runs it: re-layouts, hunks, --pages, --dots.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "pagefile/base_format.h"
#include "support/files.h"
#include "support/sandbox.h"

namespace {

std::string besideTactiko(const char* name) {
  return (std::filesystem::path(TACTIKO_EXE).parent_path() / name).string();
}

RunResult runDiff(const TempDir& dir, const std::vector<std::string>& args) {
  return runProgramIn(dir.path(), besideTactiko("tactiko-diff"), args, "", {"TACTIKO_CONSOLE=utf8"});
}

const std::string PageLine = std::string(PageLineText, sizeof PageLineText - 2);

// Cells whose display is one kana each, untouched by the display table.
const std::map<char, std::string> Kana = {{'A', "ア"}, {'B', "イ"}, {'C', "ウ"}, {'K', "ナ"}, {'L', "ニ"}, {'M', "ヌ"}};

// Text line n: "AB" and a word of three cells that differs on every line.
std::string textLine(int n) {
  const char digits[] = "ABCKLM";
  return std::string("AB ") + digits[n / 36 % 6] + digits[n / 6 % 6] + digits[n % 6];
}

std::string shown(const std::string& cells) {
  std::string text;
  for (char c : cells) text += c == ' ' ? "　" : Kana.at(c);
  return text;
}

// The lines laid out 6 lines a page, a page line on line 1 of each.
std::string bookOf(const std::vector<std::string>& lines) {
  std::string body;
  int pages = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i % 5 == 0) {
      body += PageLine + "\r\n";
      ++pages;
    }
    body += lines[i] + "\r\n";
  }
  return baseHeader(pages, 32, 6) + body;
}

std::vector<std::string> textLines(int count) {
  std::vector<std::string> lines;
  for (int n = 0; n < count; ++n) lines.push_back(textLine(n));
  return lines;
}

// The hunk headers and the marks of their lines, one string per hunk.
std::vector<std::string> hunkShapes(const std::string& out) {
  std::vector<std::string> shapes;
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end - at);
    if (line.rfind("@@", 0) == 0) shapes.push_back(line + " ");
    else if (!shapes.empty()) shapes.back() += line.substr(0, 1);
    at = end == std::string::npos ? out.size() : end + 1;
  }
  return shapes;
}

}  // namespace

TEST(DiffTool, ABookAndItsRelayoutCompareEqual) {
  TempDir dir;
  std::vector<std::string> lines = textLines(20);
  // Long lines, so that a narrower layout wraps them and drops the blanks at the cuts.
  lines[3] = "ABC KLM ABC KLM ABC KLM ABC KLMA";
  lines[11] = "AB  CK  LM  AB  CK  LM  AB  CK";
  writeFile(dir.file("A.BSE"), bookOf(lines));
  for (const char* layout : {"3218", "1009"}) {
    const RunResult layoutRun =
        runProgramIn(dir.path(), besideTactiko("tactiko-layout"), {"A.BSE", "R.BSE", layout}, "", {});
    ASSERT_EQ(0, layoutRun.status) << layoutRun.err;
    const RunResult same = runDiff(dir, {"A.BSE", "R.BSE"});
    EXPECT_EQ(0, same.status) << layout << "\n" << same.out << same.err;
    EXPECT_EQ("", same.out) << layout;
    // Page by page the layouts differ, which is a difference of its own.
    const RunResult pages = runDiff(dir, {"--pages", "A.BSE", "R.BSE"});
    EXPECT_EQ(1, pages.status) << layout;
    EXPECT_EQ(std::string("The layouts differ: A.BSE 3206, R.BSE ") + layout + "\n", pages.out);
  }
}

TEST(DiffTool, AnInsertedADeletedAndAChangedLineGiveThreeHunksAtTheirPages) {
  TempDir dir;
  const std::vector<std::string> a = textLines(20);
  std::vector<std::string> b = a;
  b[16] = "AB KKK";                             // changed: A page 4 line 3
  b.erase(b.begin() + 8);                       // deleted: A page 2 line 5
  b.insert(b.begin() + 3, "KLM LLL");           // inserted after A page 1 line 4
  writeFile(dir.file("A.BSE"), bookOf(a));
  writeFile(dir.file("B.BSE"), bookOf(b));
  const RunResult result = runDiff(dir, {"A.BSE", "B.BSE"});
  EXPECT_EQ(1, result.status) << result.err;
  EXPECT_EQ(std::vector<std::string>({"@@ A 1:3 B 1:3 @@   +  ", "@@ A 2:3 B 2:4 @@   -  ", "@@ A 3:6 B 3:6 @@   -+  "}),
            hunkShapes(result.out))
      << result.out;
  const std::string expected = "--- A.BSE\n+++ B.BSE\n"
                               "@@ A 1:3 B 1:3 @@\n " + shown(a[1]) + "\n " + shown(a[2]) + "\n+" + shown("KLM LLL") +
                               "\n " + shown(a[3]) + "\n " + shown(a[4]) + "\n";
  EXPECT_EQ(0u, result.out.find(expected)) << result.out;
  EXPECT_NE(std::string::npos, result.out.find("\n-" + shown(a[8]) + "\n"));
  EXPECT_NE(std::string::npos, result.out.find("\n-" + shown(a[16]) + "\n+" + shown("AB KKK") + "\n"));

  // In the other direction the marks turn round.
  const RunResult back = runDiff(dir, {"B.BSE", "A.BSE"});
  EXPECT_EQ(std::vector<std::string>({"@@ A 1:3 B 1:3 @@   -  ", "@@ A 2:4 B 2:3 @@   +  ", "@@ A 3:6 B 3:6 @@   -+  "}),
            hunkShapes(back.out));
}

TEST(DiffTool, AWordChangedInsideALineAndBlanksInsideALineAreDifferences) {
  TempDir dir;
  std::vector<std::string> a = textLines(4);
  std::vector<std::string> b = a;
  b[1] = "AB  AAB";  // two blanks where there was one
  a[3] = "AB ABM CC";
  b[3] = "AB ABM KK CC";  // a word inserted inside the line
  writeFile(dir.file("A.BSE"), bookOf(a));
  writeFile(dir.file("B.BSE"), bookOf(b));
  const RunResult result = runDiff(dir, {"A.BSE", "B.BSE"});
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(std::vector<std::string>({"@@ A 1:2 B 1:2 @@  -+ -+"}), hunkShapes(result.out)) << result.out;
}

TEST(DiffTool, IndentsAtTheStartOfALineAreLayout) {
  TempDir dir;
  // A heading that goes on at its indent, and a paragraph's first line.
  writeFile(dir.file("A.BSE"), bookOf({"        ABC KLM ABC", "  AB CK"}));
  writeFile(dir.file("B.BSE"), bookOf({"        ABC KLM", "        ABC", "AB CK"}));
  EXPECT_EQ(0, runDiff(dir, {"A.BSE", "B.BSE"}).status);
}

TEST(DiffTool, PagesComparesLineByLinePageLinesIncluded) {
  TempDir dir;
  const std::vector<std::string> a = textLines(20);
  std::vector<std::string> b = a;
  b[16] = "AB KKK";
  writeFile(dir.file("A.BSE"), bookOf(a));
  writeFile(dir.file("B.BSE"), bookOf(b));
  const RunResult pages = runDiff(dir, {"--pages", "A.BSE", "B.BSE"});
  EXPECT_EQ(1, pages.status);
  // Line 3 of page 4, its page line among the two lines of context before it.
  EXPECT_EQ(std::vector<std::string>({"@@ A 4:1 B 4:1 @@   -+  "}), hunkShapes(pages.out)) << pages.out;

  // Numbered page lines: the same text flow, different pages.
  ASSERT_EQ(0, runProgramIn(dir.path(), besideTactiko("tactiko-layout"), {"A.BSE", "N.BSE", "3206", "--numbers"}, "", {})
                   .status);
  EXPECT_EQ(0, runDiff(dir, {"A.BSE", "N.BSE"}).status);
  const RunResult numbered = runDiff(dir, {"--pages", "A.BSE", "N.BSE"});
  EXPECT_EQ(1, numbered.status);
  EXPECT_EQ(4u, hunkShapes(numbered.out).size()) << numbered.out;
  EXPECT_EQ(0, runDiff(dir, {"--pages", "A.BSE", "A.BSE"}).status);
}

TEST(DiffTool, DotsShowBraillePatterns) {
  TempDir dir;
  writeFile(dir.file("A.BSE"), baseHeader(1, 32, 6) + "AB\r\n");
  writeFile(dir.file("B.BSE"), baseHeader(1, 32, 6) + "AK\r\n");
  const RunResult dots = runDiff(dir, {"--dots", "A.BSE", "B.BSE"});
  EXPECT_EQ(1, dots.status);
  EXPECT_EQ("--- A.BSE\n+++ B.BSE\n@@ A 1:1 B 1:1 @@\n-⠁⠃\n+⠁⠅\n", dots.out);
}

TEST(DiffTool, TroubleIsStatusTwo) {
  TempDir dir;
  writeFile(dir.file("A.BSE"), baseHeader(1, 32, 6) + "AB\r\n");
  writeFile(dir.file("TEXT.TXT"), "AB\r\n");
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"A.BSE", "MISSING.BSE"}, "MISSING.BSE: cannot open"},
      {{"A.BSE", "TEXT.TXT"}, "TEXT.TXT: not a BASE file"},
      {{"A.BSE"}, "needs two files"},
      {{"--what", "A.BSE", "A.BSE"}, "unknown option --what"},
  };
  for (const auto& c : cases) {
    const RunResult result = runDiff(dir, c.args);
    EXPECT_EQ(2, result.status) << c.message;
    EXPECT_NE(std::string::npos, result.err.find(c.message)) << result.err;
    EXPECT_EQ("", result.out);
  }
}
