// layout/layout_tool.cpp - arguments and help text of tactiko-layout.
#include "layout/layout_tool.h"

#include <cstring>

#include "layout/relayout.h"
#include "platform/console.h"
#include "services/layout_code.h"
#include "services/tool_report.h"

namespace {

constexpr char Usage[] = "Usage: tactiko-layout IN.BSE OUT.BSE CCLL [--page-lines|--no-page-lines] [--numbers|--no-numbers]\n";

constexpr char Help[] =
    "Usage: tactiko-layout IN.BSE OUT.BSE CCLL [--page-lines|--no-page-lines] [--numbers|--no-numbers]\n"
    "Writes the BASE file IN.BSE again as OUT.BSE with CC cells per line and LL lines per\n"
    "page (two digits each, at least 02): the text lines in order, pages that IN.BSE ends\n"
    "early with filler lines (a page break) ending early again, lines longer than CC cells\n"
    "wrapped at their last blank, and a header with the true page count. IN.BSE is never\n"
    "changed, and OUT.BSE may not be IN.BSE.\n"
    "When line 0 of every page of IN.BSE is a page line (blanks, perhaps a number at the end),\n"
    "those page lines are left out, and OUT.BSE gets new ones.\n"
    "A book from tactiko-kana -b (IN.BSE.proof beside it, naming each line's role) is laid\n"
    "out again by the book's rules: headings kept off a page's last line, new page lines and\n"
    "contents numbers, and OUT.BSE.proof written beside OUT.BSE.\n"
    "  --page-lines     line 0 of every page of OUT.BSE is a page line\n"
    "  --no-page-lines  no page lines in OUT.BSE\n"
    "  --numbers        page lines carry the page number at their right end (as they do\n"
    "                   without it when every page line of IN.BSE carries its number)\n"
    "  --no-numbers     page lines without numbers, even where those of IN.BSE had them\n"
    "  --version        the version\n";

struct Arguments {
  const char* names[3] = {nullptr, nullptr, nullptr};  // input, output, layout
  int nameCount = 0;
  bool help = false;
  bool version = false;
  RelayoutOptions options;
};

bool readArgument(Arguments& args, const char* arg) {
  if (arg[0] == '-' && arg[1] == '-') {
    if (std::strcmp(arg, "--help") == 0) args.help = true;
    else if (std::strcmp(arg, "--version") == 0) args.version = true;
    else if (std::strcmp(arg, "--page-lines") == 0) args.options.pageLines = PageLines::On;
    else if (std::strcmp(arg, "--no-page-lines") == 0) args.options.pageLines = PageLines::Off;
    else if (std::strcmp(arg, "--numbers") == 0) args.options.numbers = true;
    else if (std::strcmp(arg, "--no-numbers") == 0) args.options.noNumbers = true;
    else {
      reportProblem("unknown option %s (see tactiko-layout --help)", arg);
      return false;
    }
    return true;
  }
  if (args.nameCount == 3) {
    reportProblem("one argument too many: %s", arg);
    return false;
  }
  args.names[args.nameCount++] = arg;
  return true;
}

bool checkArguments(Arguments& args) {
  if (args.nameCount < 3) {
    reportProblem("needs IN.BSE, OUT.BSE and the layout CCLL (see tactiko-layout --help)");
    return false;
  }
  args.options.layoutCode = parseLayoutCode(args.names[2]);
  if (args.options.layoutCode == 0) {
    reportProblem("the layout needs four digits CCLL, cells per line and lines per page, "
                        "each 02 or more (as 3218), not %s", args.names[2]);
    return false;
  }
  if (args.options.numbers && args.options.noNumbers) {
    reportProblem("--numbers and --no-numbers contradict each other");
    return false;
  }
  if (args.options.numbers && args.options.pageLines == PageLines::Off) {
    reportProblem("--numbers numbers the page lines, which --no-page-lines leaves out");
    return false;
  }
  args.options.inPath = args.names[0];
  args.options.outPath = args.names[1];
  return true;
}

}  // namespace

int runLayoutTool(int argc, char** argv) {
  setReportName("tactiko-layout");
  Arguments args;
  for (int i = 1; i < argc; ++i) {
    if (!readArgument(args, argv[i])) return 1;
  }
  if (args.help) {
    reportText(Help);
    return 0;
  }
  if (args.version) {
    reportVersion("tactiko-layout");
    return 0;
  }
  if (args.nameCount == 0) {
    consoleError(Usage);
    return 1;
  }
  if (!checkArguments(args)) return 1;
  return relayoutBase(args.options);
}
