// brf/brf_tool.cpp - commands and options of tactiko-brf, and its help texts.
#include "brf/brf_tool.h"

#include <cstring>
#include <initializer_list>

#include "brf/brf_export.h"
#include "brf/brf_import.h"
#include "brf/html_export.h"
#include "brf/pef_export.h"
#include "brf/pef_import.h"
#include "services/layout_code.h"
#include "services/tool_report.h"

namespace {

// Printed both on request, with status 0, and after a wrong or absent command, with status 1. An
// option added to a command belongs here as well as in that command's own help.
constexpr char Usage[] =
    "Usage: tactiko-brf export IN.BSE OUT.BRF [--no-page-lines] [--form-feed|--no-form-feed]\n"
    "                          [--layout CCLL] [--duplex]\n"
    "       tactiko-brf export --pef IN.BSE OUT.PEF [--no-page-lines] [--duplex]\n"
    "       tactiko-brf export --html IN.BSE OUT.HTML [--mirror] [--pages A-B] [--cell-mm W,H]\n"
    "                          [--paper A4|B5]\n"
    "       tactiko-brf import IN.BRF|IN.PEF OUT.BSE [--layout CCLL] [--pef]\n"
    "       tactiko-brf [export|import] --help\n"
    "       tactiko-brf --version\n";

// Repeats rules that are enforced elsewhere: the allowed combinations in runExport, runPefExport
// and runHtmlExport, the value formats in takePreviewValue and takeLayout. A change to one of
// those needs the same change here.
constexpr char ExportHelp[] =
    "Usage: tactiko-brf export IN.BSE OUT.BRF [--no-page-lines] [--form-feed|--no-form-feed]\n"
    "                          [--layout CCLL] [--duplex]\n"
    "       tactiko-brf export --pef IN.BSE OUT.PEF [--no-page-lines] [--duplex]\n"
    "       tactiko-brf export --html IN.BSE OUT.HTML [--mirror] [--pages A-B] [--cell-mm W,H]\n"
    "                          [--paper A4|B5]\n"
    "Writes the braille lines of the BASE file IN.BSE, without its header line, as the BRF\n"
    "file OUT.BRF: one line per braille line with CR LF, a form feed between pages.\n"
    "  --no-page-lines  leave out line 0 of every page, the page line\n"
    "  --form-feed      a form feed before the first line of every page but the first (default)\n"
    "  --no-form-feed   no form feeds: the pages follow one another\n"
    "  --layout CCLL    pages anew for an embosser's page of CC cells and LL lines (4025:\n"
    "                   40 x 25): a form feed after every LL lines, and where a page ended\n"
    "                   early with filler lines (a page break) the new page ends there too\n"
    "Lines longer than the header's cells per line (CC with --layout) and bytes that are no\n"
    "braille code character are reported on standard error; the file is written all the\n"
    "same, nothing cut. IN.BSE is only read.\n"
    "  --pef            write a PEF 1.0 document (Portable Embosser Format, UTF-8) instead:\n"
    "                   one volume, a page for every page of IN.BSE and a row of braille\n"
    "                   patterns for every line, the page size from its header; a byte that\n"
    "                   is no braille code character is reported and nothing is written\n"
    "  --duplex         for an interpoint embosser (both sides of the paper): BRF gets a form\n"
    "                   feed after every page, the last too; a PEF volume is marked duplex.\n"
    "                   The pages stay as they are (no blank page added); the sheets they\n"
    "                   take are said on standard error\n"
    "  --html           a print preview: one HTML5 file (UTF-8, nothing fetched) with a sheet\n"
    "                   for every page, each cell drawn to scale with its raised dots and its\n"
    "                   reading under it, the page line and page number marked, and the text\n"
    "                   of every line with its braille patterns; readings from TENJI.DAT and\n"
    "                   ZEN2ZEN.DAT\n"
    "  --mirror         (--html) the writing side, as a slate is punched: lines right to\n"
    "                   left, dots 1 2 3 and 4 5 6 changed over\n"
    "  --pages A-B      (--html) only pages A to B (or page A alone)\n"
    "  --cell-mm W,H    (--html) the size of a cell in millimetres (default 6,10)\n"
    "  --paper A4|B5    (--html) the printed page (default A4; B5 is JIS B5, 182 x 257 mm)\n";

constexpr char ImportHelp[] =
    "Usage: tactiko-brf import IN.BRF|IN.PEF OUT.BSE [--layout CCLL] [--pef]\n"
    "Writes the BRF file IN.BRF as the BASE file OUT.BSE. A form feed ends a page; the\n"
    "pages before the last are filled up to a full page with blank filler lines.\n"
    "  --layout CCLL    cells per line CC and lines per page LL, two digits each, at least\n"
    "                   02; without it the file's own: its longest line, and its longest\n"
    "                   page (25 lines when it has no form feeds), each 02 to 99\n"
    "Lines may end with CR LF, LF or CR. Only the 64 braille code characters may stand on\n"
    "a line, from the blank to \"_\" (North American ASCII braille), \"`\" to \"~\" (lower\n"
    "case) counting as \"@\" to \"^\": any other byte is reported with its line and column,\n"
    "and OUT.BSE is then not written.\n"
    "A PEF document (a name ending in .pef, or --pef) gives a BASE page for every PEF page\n"
    "and a line for every row; without --layout the largest page size of the document.\n"
    "It is read once, so a pipe will do, unless without --layout a later page is larger\n"
    "than the first volume's: it is then read again, and a pipe refused.\n"
    "A document that is not well-formed XML or no PEF, or has a row longer than its page\n"
    "or cells with dots 7 or 8, is refused with the line and the reason.\n";

// What the reading loops collect before any combination is judged, so options and file names may
// come in any order. Settings that go straight to the BRF export or to the import sit in
// ExportOptions or ImportOptions instead.
struct Arguments {
  // The pointers are argv's own, not copies. Position alone tells the two apart: the first name
  // given is the input, the second the output.
  const char* names[2] = {nullptr, nullptr};  // input and output file
  int nameCount = 0;
  bool help = false;
  bool pef = false;        // PEF instead of BRF
  bool html = false;       // the HTML preview instead of BRF
  bool duplex = false;     // for both sides of the paper
  // Set by either form-feed option. The formFeeds value alone cannot tell an option that was given
  // from one left at its default, and PEF and HTML refuse both.
  bool formFeedGiven = false;
  bool previewGiven = false;  // an option only the HTML preview takes
  HtmlExportOptions preview;
};

// An empty argument stops at the first test, so arg[1] is not read past its end. A single dash
// does not make an option: "-" or "-h" after a command counts as a file name.
bool isOption(const char* arg) { return arg[0] == '-' && arg[1] == '-'; }

// The count is tested before the store, so a third name is reported and never written past the end
// of names.
bool takeName(Arguments& args, const char* command, const char* arg) {
  if (args.nameCount == 2) {
    reportProblem("%s: one file name too many: %s", command, arg);
    return false;
  }
  args.names[args.nameCount++] = arg;
  return true;
}

// Since takeName stops at two names, a failure here means none or one was given. The parameter
// what is only the wording for the message.
bool hasBothNames(const Arguments& args, const char* command, const char* what) {
  if (args.nameCount == 2) return true;
  reportProblem("%s needs %s (see tactiko-brf %s --help)", command, what, command);
  return false;
}

// Always returns false, so a caller can report and fail in one return statement.
bool unknownOption(const char* command, const char* arg) {
  reportProblem("%s: unknown option %s (see tactiko-brf %s --help)", command, arg, command);
  return false;
}

// "--layout CCLL" of either command.
bool takeLayout(int& layoutCode, const char* command, const char* text) {
  // 0 stands for no valid layout, so a missing value and a refused one meet in the same test
  // below. When the option is repeated, the last value counts.
  layoutCode = text != nullptr ? parseLayoutCode(text) : 0;
  if (layoutCode != 0) return true;
  reportProblem("%s: --layout needs four digits CCLL, cells per line and lines per page, "
                "each 02 or more (as 3222), not %s", command, text != nullptr ? text : "nothing");
  return false;
}

// Takes "--layout CCLL" (two arguments) or "--layout=CCLL"; returns how many, 0 after a
// problem, -1 when arg is no layout option.
int readLayoutArgument(int& layoutCode, const char* command, const char* arg, const char* next) {
  // 9 is the length of "--layout=", so "--layout=3222" hands on "3222", that is 32 cells and 22
  // lines.
  if (std::strncmp(arg, "--layout=", 9) == 0) return takeLayout(layoutCode, command, arg + 9) ? 1 : 0;
  // The following argument is taken as the value whatever it looks like, even another option. It
  // is null when --layout comes last, which takeLayout reports as "nothing".
  if (std::strcmp(arg, "--layout") == 0) return takeLayout(layoutCode, command, next) ? 2 : 0;
  // Kept apart from 0 so that the caller goes on to try its other options instead of stopping.
  return -1;
}

// Handles the export options that take no value. Nothing is compared here, so of --form-feed and
// --no-form-feed the later one wins; clashes with other options are left to runExport and the
// functions it calls.
bool readExportFlag(Arguments& args, ExportOptions& options, const char* arg) {
  // Only noted, not acted on: the remaining arguments are still read, so a bad option after --help
  // ends in a message and status 1, not in the help text.
  if (std::strcmp(arg, "--help") == 0) args.help = true;
  else if (std::strcmp(arg, "--no-page-lines") == 0) options.pageLines = false;
  else if (std::strcmp(arg, "--form-feed") == 0) args.formFeedGiven = options.formFeeds = true;
  else if (std::strcmp(arg, "--no-form-feed") == 0) {
    options.formFeeds = false;
    args.formFeedGiven = true;
  }
  else if (std::strcmp(arg, "--pef") == 0) args.pef = true;
  else if (std::strcmp(arg, "--html") == 0) args.html = true;
  else if (std::strcmp(arg, "--duplex") == 0) args.duplex = true;
  else if (std::strcmp(arg, "--mirror") == 0) args.previewGiven = args.preview.mirror = true;
  else return unknownOption("export", arg);
  return true;
}

// A PEF has the pages of the header and no form feeds.
int runPefExport(const Arguments& args, const ExportOptions& options) {
  // A layout code other than 0 means --layout was given. Even --form-feed, which asks for the BRF
  // default, is refused here.
  if (options.layoutCode != 0 || args.formFeedGiven) {
    reportProblem("export: --pef takes the pages of the BASE file; --layout and the form-feed options are for BRF");
    return 1;
  }
  PefExportOptions pef;
  pef.basePath = args.names[0];
  pef.pefPath = args.names[1];
  pef.pageLines = options.pageLines;
  pef.duplex = args.duplex;
  return exportPef(pef);
}

// Reached before the PEF branch of runExport, so --html together with --pef is turned down here.
// The arguments are not const because the paths are filled into the preview options.
int runHtmlExport(Arguments& args, const ExportOptions& options) {
  if (args.pef || args.duplex || options.layoutCode != 0 || args.formFeedGiven || !options.pageLines) {
    reportProblem("export: --html draws the pages of the BASE file as they are; it takes none of --pef, "
                  "--duplex, --layout, --no-page-lines and the form-feed options");
    return 1;
  }
  // The other preview fields were already set, or left at their defaults, while the arguments were
  // read.
  args.preview.basePath = args.names[0];
  args.preview.htmlPath = args.names[1];
  return exportHtml(args.preview);
}

// Expects one of the three names listed in readPreviewArgument. The last part serves --paper
// without testing for it, so a new option in that list needs its own branch above it.
bool takePreviewValue(Arguments& args, const char* option, const char* value) {
  args.previewGiven = true;
  HtmlExportOptions& preview = args.preview;
  if (std::strcmp(option, "--pages") == 0) {
    // "3-7" gives pages 3 and 7, and "5" alone gives 5 for both. The null test must come first, as
    // parsePageRange reads the text at once. Whether the book has these pages is checked later, in
    // exportHtml.
    if (value != nullptr && parsePageRange(value, preview.firstPage, preview.lastPage)) return true;
    reportProblem("export: --pages needs A-B, the first and last page to draw (1-based, A <= B), or one "
                  "page A, not %s", value != nullptr ? value : "nothing");
    return false;
  }
  if (std::strcmp(option, "--cell-mm") == 0) {
    // The sizes come back in hundredths of a millimetre: "6.2,10.5" gives 620 and 1050. A third
    // decimal is refused.
    if (value != nullptr && parseCellSize(value, preview.cellWidth, preview.cellHeight)) return true;
    reportProblem("export: --cell-mm needs W,H, the width and height of a cell in millimetres, two "
                  "numbers above 0 and at most 100 (as 6,10 or 6.2,10.5), not %s", value != nullptr ? value : "nothing");
    return false;
  }
  if (value != nullptr && (std::strcmp(value, "A4") == 0 || std::strcmp(value, "a4") == 0)) {
    preview.paper = Paper::A4;
    return true;
  }
  if (value != nullptr && (std::strcmp(value, "B5") == 0 || std::strcmp(value, "b5") == 0)) {
    preview.paper = Paper::B5;
    return true;
  }
  reportProblem("export: --paper needs A4 or B5, not %s", value != nullptr ? value : "nothing");
  return false;
}

// "--pages A-B", "--cell-mm W,H", "--paper A4" or their "=" forms; returns how many
// arguments were taken, 0 after a problem, -1 when arg is none of them.
int readPreviewArgument(Arguments& args, const char* arg, const char* next) {
  for (const char* option : {"--pages", "--cell-mm", "--paper"}) {
    const std::size_t length = std::strlen(option);
    // Only the beginning is compared here; the character after it decides. "--pagesX" passes this
    // test but has neither "=" nor the end there, so it falls through to -1 and is reported as
    // unknown.
    if (std::strncmp(arg, option, length) != 0) continue;
    if (arg[length] == '=') return takePreviewValue(args, option, arg + length + 1) ? 1 : 0;
    if (arg[length] == '\0') return takePreviewValue(args, option, next) ? 2 : 0;
  }
  return -1;
}

// Takes one argument, or two for "--layout CCLL"; returns how many, 0 after a problem.
int readExportArgument(Arguments& args, ExportOptions& options, const char* arg, const char* next) {
  if (!isOption(arg)) return takeName(args, "export", arg) ? 1 : 0;
  const int used = readLayoutArgument(options.layoutCode, "export", arg, next);
  // A 0 has to be returned too: the problem has been reported, and going on would add a second
  // message about an unknown option.
  if (used >= 0) return used;
  const int preview = readPreviewArgument(args, arg, next);
  if (preview >= 0) return preview;
  return readExportFlag(args, options, arg) ? 1 : 0;
}

int runExport(int count, char** argv) {
  Arguments args;
  ExportOptions options;
  // The step is the number of arguments taken. It is 2 only when a following argument exists,
  // since a missing value gives 0, so i cannot pass count.
  for (int i = 0; i < count;) {
    const int used = readExportArgument(args, options, argv[i], i + 1 < count ? argv[i + 1] : nullptr);
    if (used == 0) return 1;
    i += used;
  }
  // Comes before the check of the names, so that "export --help" works without files.
  if (args.help) {
    reportText(ExportHelp);
    return 0;
  }
  const char* names = args.html ? "IN.BSE and OUT.HTML" : args.pef ? "IN.BSE and OUT.PEF" : "IN.BSE and OUT.BRF";
  if (!hasBothNames(args, "export", names)) return 1;
  // Must come before the next test, which refuses the preview options for BRF and PEF alike.
  if (args.html) return runHtmlExport(args, options);
  if (args.previewGiven) {
    reportProblem("export: --mirror, --pages, --cell-mm and --paper belong to --html");
    return 1;
  }
  if (args.pef) return runPefExport(args, options);
  // Only a BRF export gets this far. This test and the next look at the final value, so
  // "--no-form-feed --form-feed" is accepted.
  if (options.layoutCode != 0 && !options.formFeeds) {
    reportProblem("export: --layout pages the file with form feeds; it cannot go with --no-form-feed");
    return 1;
  }
  if (args.duplex && !options.formFeeds) {
    reportProblem("export: --duplex ends every page with a form feed; it cannot go with --no-form-feed");
    return 1;
  }
  // The layout, page-line and form-feed settings were written into options during the reading
  // loop; just these three are still open.
  options.duplex = args.duplex;
  options.basePath = args.names[0];
  options.brfPath = args.names[1];
  return exportBrf(options);
}

// Takes one argument, or two for "--layout CCLL"; returns how many, 0 after a problem.
int readImportArgument(Arguments& args, ImportOptions& options, const char* arg, const char* next) {
  if (!isOption(arg)) return takeName(args, "import", arg) ? 1 : 0;
  if (std::strcmp(arg, "--help") == 0) {
    args.help = true;
    return 1;
  }
  if (std::strcmp(arg, "--pef") == 0) {
    args.pef = true;
    return 1;
  }
  const int used = readLayoutArgument(options.layoutCode, "import", arg, next);
  if (used >= 0) return used;
  // unknownOption returns false, so this always yields 0 and runImport stops.
  return unknownOption("import", arg) ? 1 : 0;
}

int runImport(int count, char** argv) {
  Arguments args;
  ImportOptions options;
  for (int i = 0; i < count;) {
    const int used = readImportArgument(args, options, argv[i], i + 1 < count ? argv[i + 1] : nullptr);
    if (used == 0) return 1;
    i += used;
  }
  if (args.help) {
    reportText(ImportHelp);
    return 0;
  }
  if (!hasBothNames(args, "import", "IN.BRF and OUT.BSE")) return 1;
  options.brfPath = args.names[0];
  options.basePath = args.names[1];
  // Either the option or the file name selects PEF, so --pef is needed only when the name does not
  // show it. There is no option to force BRF.
  if (args.pef || hasPefName(options.brfPath)) {
    PefImportOptions pef;
    pef.pefPath = options.brfPath;
    pef.basePath = options.basePath;
    // Stays 0 without --layout, which leaves the page size to the document.
    pef.layoutCode = options.layoutCode;
    return importPef(pef);
  }
  return importBrf(options);
}

}  // namespace

int runBrfTool(int argc, char** argv) {
  setReportName("tactiko-brf");
  // With no command an empty string stands in, so the comparisons below need no null test and all
  // of them fail.
  const char* command = argc > 1 ? argv[1] : "";
  // Skips the program name and the command. A match means argc is at least 2, so the count passed
  // on is never negative.
  if (std::strcmp(command, "export") == 0) return runExport(argc - 2, argv + 2);
  if (std::strcmp(command, "import") == 0) return runImport(argc - 2, argv + 2);
  if (std::strcmp(command, "--help") == 0 || std::strcmp(command, "-h") == 0) {
    reportText(Usage);
    return 0;
  }
  if (std::strcmp(command, "--version") == 0) {
    reportVersion("tactiko-brf");
    return 0;
  }
  // Without a command there is nothing to name, so only the usage text follows; both cases end
  // with status 1.
  if (command[0] != '\0') reportProblem("unknown command %s: give export or import", command);
  reportUsage(Usage);
  return 1;
}
