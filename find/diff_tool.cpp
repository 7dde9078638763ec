// find/diff_tool.cpp - two BASE files compared, the differences printed as unified hunks.
#include "find/diff_tool.h"

#include <cstdio>
#include <string>
#include <vector>

#include "find/base_book.h"
#include "find/book_diff.h"
#include "find/tool_support.h"
#include "platform/console.h"
#include "services/tool_report.h"

namespace {

constexpr char Tool[] = "tactiko-diff";
constexpr int Same = 0;
constexpr int Different = 1;
constexpr int Trouble = 2;

constexpr char Help[] =
    "Usage: tactiko-diff [--dots] [--pages] A.BSE B.BSE\n"
    "Compares the cells of two BASE files as text flows: page lines, the layout, page\n"
    "breaks, empty lines and where lines end are no differences, so a book and its\n"
    "re-layout compare equal. The differences are printed as unified hunks with two\n"
    "lines of context, each headed by the page and line of its first line in A and in B\n"
    "(@@ A 3:7 B 4:2 @@), the lines shown as the page display shows them.\n"
    "  --dots     show the lines as Unicode braille patterns\n"
    "  --pages    compare page by page, line by line, page lines and layout included\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "Exit status: 0 the same, 1 different, 2 trouble (a file that cannot be read or is\n"
    "no BASE file).\n";

bool readBook(const char* name, BaseBook& book) {
  std::string error;
  if (book.read(name, error)) return true;
  reportProblem("%s: %s", name, error.c_str());
  return false;
}

std::string pageAndLine(const BaseBook& book, std::size_t line) {
  return std::to_string(book.pageOf(line)) + ":" + std::to_string(book.lineOnPage(line));
}

std::string layoutOf(const BaseBook& book) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d%02d", book.cellsPerLine() % 100, book.linesPerPage() % 100);
  return text;
}

void printLine(const BaseBook& book, std::size_t line, bool dots, ToolOutput& out) {
  if (dots) out.raw(dotText(book.cells(line)));
  else out.text(displayText(book.cells(line)));
  out.raw("\n");
}

void printHunks(const std::vector<Hunk>& hunks, const std::vector<const char*>& names, bool dots, const BaseBook& a,
                const BaseBook& b, ToolOutput& out) {
  out.raw(std::string("--- ") + names[0] + "\n+++ " + names[1] + "\n");
  for (const Hunk& hunk : hunks) {
    out.raw("@@ A " + pageAndLine(a, hunk.aLine) + " B " + pageAndLine(b, hunk.bLine) + " @@\n");
    for (const DiffLine& line : hunk.lines) {
      out.raw(std::string(1, line.mark));
      printLine(line.mark == '+' ? b : a, line.line, dots, out);
    }
  }
}

}  // namespace

int runDiffTool(int argc, char** argv) {
  initConsole();
  setReportName(Tool);
  bool dots = false;
  bool pages = false;
  ToolArguments args;
  if (!readToolArguments(Tool, argc, argv, {{"--dots", &dots}, {"--pages", &pages}}, args)) return Trouble;
  bool written = false;
  if (answerHelpOrVersion(args, Help, Tool, written)) return written ? Same : Trouble;
  const std::vector<const char*>& names = args.operands;
  if (names.size() != 2) {
    reportProblem("needs two files, A.BSE and B.BSE (see tactiko-diff --help)");
    return Trouble;
  }
  std::string error;
  if (!openSearchTables(error)) {
    reportProblem("%s", error.c_str());
    return Trouble;
  }
  BaseBook a;
  BaseBook b;
  if (!readBook(names[0], a) || !readBook(names[1], b)) return Trouble;
  ToolOutput out;
  if (pages && (a.cellsPerLine() != b.cellsPerLine() || a.linesPerPage() != b.linesPerPage())) {
    out.raw("The layouts differ: " + std::string(names[0]) + " " + layoutOf(a) + ", " + names[1] + " " + layoutOf(b) +
            "\n");
    return out.flush() ? Different : Trouble;
  }
  const std::vector<Hunk> hunks = pages ? comparePages(a, b) : compareFlows(a, b);
  if (!hunks.empty()) printHunks(hunks, names, dots, a, b, out);
  if (!out.flush()) {
    reportProblem("cannot write to standard output");
    return Trouble;
  }
  return hunks.empty() ? Same : Different;
}
