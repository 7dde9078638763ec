// find/find_tool.cpp - every place of a row of cells in BASE files, as grep lists lines.
#include "find/find_tool.h"

#include <string>
#include <vector>

#include "find/base_book.h"
#include "find/cell_search.h"
#include "find/search_text.h"
#include "find/tool_support.h"
#include "platform/console.h"
#include "services/tool_report.h"

namespace {

constexpr char Tool[] = "tactiko-find";
constexpr int Found = 0;
constexpr int NotFound = 1;
constexpr int Trouble = 2;

constexpr char Help[] =
    "Usage: tactiko-find [-c] TEXT FILE.BSE...\n"
    "Prints every place where the cells of TEXT stand in the BASE files, as\n"
    "FILE:PAGE:LINE:CELL: and the line they begin in, shown as the page display shows it.\n"
    "PAGE, LINE and CELL count from 1; LINE counts from the top of the page, its page\n"
    "line included. TEXT is typed as in the editor (kana or notation, through the same\n"
    "tables), or \"=\" and the cells themselves: Unicode braille patterns or dot groups\n"
    "(=124.15.). A line end counts as one blank cell, so a match may run over it; page\n"
    "lines are never part of a match. TEXT is read in the console's encoding.\n"
    "  -c         print FILE:N, the number of matches, for every file instead\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "Exit status: 0 found, 1 nothing found, 2 a file could not be read (named on\n"
    "standard error; the others are still searched).\n";

std::string position(const BaseBook& book, const CellPlace& place) {
  return std::to_string(book.pageOf(place.line)) + ":" + std::to_string(book.lineOnPage(place.line)) + ":" +
         std::to_string(place.cell + 1);
}

// Searches one file; false when it could not be read.
bool searchFile(const char* name, const std::string& cells, bool count, ToolOutput& out, long& total) {
  BaseBook book;
  std::string error;
  if (!book.read(name, error)) {
    out.flush();
    reportProblem("%s: %s", name, error.c_str());
    return false;
  }
  const std::vector<CellMatch> matches = findAllCells(book, cells);
  total += static_cast<long>(matches.size());
  if (count) {
    out.raw(std::string(name) + ":" + std::to_string(matches.size()) + "\n");
    return true;
  }
  for (const CellMatch& match : matches) {
    out.raw(std::string(name) + ":" + position(book, match.start) + ": ");
    out.text(displayText(book.cells(match.start.line)));
    out.raw("\n");
  }
  return true;
}

}  // namespace

int runFindTool(int argc, char** argv) {
  initConsole();
  setReportName(Tool);
  bool count = false;
  ToolArguments args;
  if (!readToolArguments(Tool, argc, argv, {{"-c", &count}, {"--count", &count}}, args)) return Trouble;
  bool written = false;
  if (answerHelpOrVersion(args, Help, Tool, written)) return written ? Found : Trouble;
  if (args.operands.size() < 2) {
    reportProblem("needs TEXT and at least one FILE.BSE (see tactiko-find --help)");
    return Trouble;
  }
  std::string error;
  if (!openSearchTables(error)) {
    reportProblem("%s", error.c_str());
    return Trouble;
  }
  const SearchCells search = searchCells(args.operands[0], argumentsAreUtf8());
  if (search.problem != SearchTextProblem::None) {
    reportProblem("%s", describeSearchProblem(search.problem));
    return Trouble;
  }
  ToolOutput out;
  long total = 0;
  bool allRead = true;
  for (std::size_t i = 1; i < args.operands.size(); ++i) {
    allRead = searchFile(args.operands[i], search.cells, count, out, total) && allRead;
  }
  if (!out.flush()) {
    reportProblem("cannot write to standard output");
    return Trouble;
  }
  if (!allRead) return Trouble;
  return total > 0 ? Found : NotFound;
}
