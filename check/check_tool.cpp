// check/check_tool.cpp - tactiko-check: a finished book checked before it goes to a library.
#include "check/check_tool.h"

#include <cstring>
#include <string>
#include <vector>

#include "check/book_check.h"
#include "platform/byte_file.h"
#include "platform/console.h"
#include "services/book_text.h"
#include "services/proof_record.h"
#include "services/tool_report.h"

namespace {

constexpr char Tool[] = "tactiko-check";
constexpr int Clean = 0;
constexpr int Found = 1;
constexpr int Trouble = 2;

constexpr char Help[] =
    "Usage: tactiko-check [--proof] [--quiet] FILE.BSE...\n"
    "Checks finished BASE files and prints each finding as FILE:PAGE:LINE: message, then\n"
    "the number of findings. PAGE and LINE count from 1, LINE from the top of the page,\n"
    "its page line included; the header's page count is reported at 0:0. Found are: a line\n"
    "longer than the layout, a header page count that is not the true one, in a book with\n"
    "page lines a page without one or one naming another page, a line beginning with\n"
    "。 ？ ！ 、 ・ or 』, a number carried over a line end without its number sign, and a\n"
    "byte that is no cell.\n"
    "  --proof    also the proofreading record FILE.BSE.proof: doubtful readings not\n"
    "             settled and pages not 校正済み (its damaged lines are named on standard error)\n"
    "  --quiet    print only the number of findings\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "Exit status: 0 nothing found, 1 findings, 2 a file could not be read (named on\n"
    "standard error; the others are still checked).\n";

struct Options {
  bool proof = false;
  bool quiet = false;
  bool help = false;
  bool version = false;
  std::vector<const char*> files;
};

bool readOptions(int argc, char** argv, Options& options) {
  bool switches = true;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (switches && std::strcmp(arg, "--") == 0) switches = false;
    else if (switches && std::strcmp(arg, "--proof") == 0) options.proof = true;
    else if (switches && (std::strcmp(arg, "--quiet") == 0 || std::strcmp(arg, "-q") == 0)) options.quiet = true;
    else if (switches && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) options.help = true;
    else if (switches && std::strcmp(arg, "--version") == 0) options.version = true;
    else if (switches && arg[0] == '-' && arg[1] != '\0') {
      reportProblem("unknown option %s (see tactiko-check --help)", arg);
      return false;
    } else {
      options.files.push_back(arg);
    }
  }
  return true;
}

// Checks one file; false when it, or with --proof its record, could not be read.
bool checkFile(const char* name, const Options& options, long& total) {
  BookText book;
  std::string error;
  if (!readBookText(name, book, error)) {
    reportProblem("%s: %s", name, error.c_str());
    return false;
  }
  ProofReading reading;
  bool readable = true;
  if (options.proof) {
    const std::string recordPath = proofRecordPath(name);
    std::string text;
    if (!readWholeFile(recordPath.c_str(), text)) {
      reportProblem("%s: no proofreading record can be read", recordPath.c_str());
      readable = false;
    } else {
      reading = readProofRecord(text, book, recordPath);
      for (const std::string& problem : reading.problems) reportProblem("%s", problem.c_str());
      readable = reading.usable;
    }
  }
  const std::vector<CheckFinding> findings = checkBook(book, readable && options.proof ? &reading.record : nullptr);
  total += static_cast<long>(findings.size());
  if (!options.quiet) {
    for (const CheckFinding& f : findings) reportResult("%s:%d:%d: %s\n", name, f.page, f.line, f.message.c_str());
  }
  return readable;
}

}  // namespace

int runCheckTool(int argc, char** argv) {
  initConsole();
  setReportName(Tool);
  Options options;
  if (!readOptions(argc, argv, options)) return Trouble;
  if (options.help) {
    reportText(Help);
    return Clean;
  }
  if (options.version) {
    reportVersion(Tool);
    return Clean;
  }
  if (options.files.empty()) {
    reportProblem("needs at least one FILE.BSE (see tactiko-check --help)");
    return Trouble;
  }
  long total = 0;
  bool allRead = true;
  for (const char* name : options.files) allRead = checkFile(name, options, total) && allRead;
  reportResult("%ld finding%s\n", total, total == 1 ? "" : "s");
  if (!allRead) return Trouble;
  return total > 0 ? Found : Clean;
}
