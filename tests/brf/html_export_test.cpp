// tests/brf/html_export_test.cpp - the print preview as a real browser draws and prints it,
// its mistakes, and the interpoint exports.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "brf/html_export.h"
#include "support/files.h"
#include "support/sandbox.h"

namespace {

std::string toolPath() { return (std::filesystem::path(TACTIKO_EXE).parent_path() / "tactiko-brf").string(); }

RunResult runTool(const TempDir& dir, const std::vector<std::string>& args) {
  return runProgramIn(dir.path(), toolPath(), args);
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The dot numbers of every code character as the shipped TENJI.DAT gives them, the first
// line of a code winning: what the browser must show, taken apart from the program.
std::map<char, std::set<int>> shippedDots() {
  std::map<char, std::set<int>> dots;
  const std::string table = readFile(std::string(DATA_DIR) + "/TENJI.DAT");
  std::size_t start = 0;
  while (start < table.size()) {
    std::size_t end = table.find('\n', start);
    if (end == std::string::npos) end = table.size();
    const std::string line = table.substr(start, end - start);
    start = end + 1;
    if (line.size() < 7 || line[0] == ';' || dots.count(line[6]) != 0) continue;
    std::set<int> raised;
    for (int dot = 0; dot < 6; ++dot) {
      if (line[static_cast<std::size_t>(dot)] == '1') raised.insert(dot + 1);
    }
    dots[line[6]] = raised;
  }
  return dots;
}

std::set<int> mirrored(const std::set<int>& dots) {
  std::set<int> out;
  for (int dot : dots) out.insert(dot <= 3 ? dot + 3 : dot - 3);
  return out;
}

// Three pages of 10 cells and 4 lines that hold all 64 cells, lower-case codes, a page
// line, a line shorter than the page and a last page cut short.
const std::vector<std::string> BookLines = {
    "         #", " A1B'K2L@C", "IF/MSP\"E3H", "9O6R^DJG>N",
    "  ",         "TQ,*5<-U8V", ".%[$+X!&;:", "4\\0Z7(_?W]",
    "#AB",        "#Y)=abc",
};
constexpr int BookCells = 10;
constexpr int BookLinesPerPage = 4;

std::string bookBase() {
  std::string base = baseHeader(3, BookCells, BookLinesPerPage);
  for (const std::string& line : BookLines) base += line + "\r\n";
  return base;
}

// A cell as found on a sheet: page (1-based), line and column (0-based, as the sheet
// shows them, left to right), and its raised dots.
using DrawnCell = std::tuple<long, long, long, std::set<int>>;

std::vector<DrawnCell> expectedCells(bool mirror) {
  const auto dots = shippedDots();
  std::vector<DrawnCell> cells;
  for (std::size_t n = 0; n < BookLines.size(); ++n) {
    const std::string& line = BookLines[n];
    for (std::size_t c = 0; c < line.size(); ++c) {
      char code = line[c];
      if (code >= '`' && code <= '~') code = static_cast<char>(code - 0x20);  // lower case: the capital's cell
      const long column = mirror ? BookCells - 1 - static_cast<long>(c) : static_cast<long>(c);
      cells.emplace_back(static_cast<long>(n) / BookLinesPerPage + 1, static_cast<long>(n) % BookLinesPerPage, column,
                         mirror ? mirrored(dots.at(code)) : dots.at(code));
    }
  }
  std::sort(cells.begin(), cells.end());
  return cells;
}

constexpr double CellWidth = 6, CellHeight = 10;  // millimetres, the default
constexpr double DotPitch = 2.5;

// The numbers of an SVG path's data, each after its command letter.
std::vector<std::pair<char, double>> pathNumbers(const std::string& d) {
  std::vector<std::pair<char, double>> numbers;
  const std::regex part(R"re(([MmHh])|(-?[\d.]+))re");
  char command = 0;
  for (auto p = std::sregex_iterator(d.begin(), d.end(), part); p != std::sregex_iterator(); ++p) {
    if ((*p)[1].matched) {
      command = (*p)[1].str()[0];
    } else {
      numbers.emplace_back(command, std::stod((*p)[2]));
    }
  }
  return numbers;
}

// The points a path of dots draws, each a subpath moved to and drawn for a length (0 for a
// dot alone; a dashed stroke gives a dot every cell along it).
std::vector<std::tuple<double, double, double>> pathStrokes(const std::string& d) {
  std::vector<std::tuple<double, double, double>> strokes;
  const auto numbers = pathNumbers(d);
  double x = 0, y = 0;
  for (std::size_t i = 0; i + 2 < numbers.size(); i += 3) {
    const bool relative = numbers[i].first == 'm';
    EXPECT_TRUE(numbers[i].first == 'M' || relative) << d;
    EXPECT_EQ('h', numbers[i + 2].first) << d;
    x = (relative ? x : 0) + numbers[i].second;
    y = (relative ? y : 0) + numbers[i + 1].second;
    strokes.emplace_back(x, y, numbers[i + 2].second);
    x += numbers[i + 2].second;
  }
  EXPECT_EQ(0u, numbers.size() % 3) << d;
  return strokes;
}

// The dot a point of a line stands for, by its place in its cell: the left column is dots
// 1 2 3, top to bottom, the right one 4 5 6, the rows a pitch apart.
int dotAt(double x, double y, long& column) {
  column = static_cast<long>(std::floor(x / CellWidth));
  const double inCell = x - static_cast<double>(column) * CellWidth;
  const double middleRow = CellHeight * 0.4;
  const int row = y < middleRow - DotPitch / 2 ? 0 : y < middleRow + DotPitch / 2 ? 1 : 2;
  return (inCell < CellWidth / 2 ? 1 : 4) + row;
}

// Every cell on every sheet of the dumped document: a line's cells are the places of its
// faint dots, each with the raised dots drawn over it; the line from the height of its
// group below the page line's band, the column from x.
std::vector<DrawnCell> drawnCells(const std::string& dom) {
  std::vector<DrawnCell> cells;
  const std::regex page(R"re(<section class="sheet" id="p\d+" data-page="(\d+)")re");
  const std::regex band(R"re(<rect class="pl" x="([\d.]+)" y="([\d.]+)")re");
  const std::regex group(R"re(<g transform="translate\(([\d.]+),([\d.]+)\)">(.*?)</g>)re");
  const std::regex flat(R"re(<path class="f" d="([^"]*)")re");
  const std::regex raised(R"re(<path class="r" d="([^"]*)")re");
  std::vector<std::pair<std::size_t, long>> sheets;
  for (auto p = std::sregex_iterator(dom.begin(), dom.end(), page); p != std::sregex_iterator(); ++p) {
    sheets.emplace_back(static_cast<std::size_t>(p->position()), std::stol((*p)[1]));
  }
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    const std::size_t end = s + 1 < sheets.size() ? sheets[s + 1].first : dom.size();
    const std::string sheet = dom.substr(sheets[s].first, end - sheets[s].first);
    std::smatch line0;
    EXPECT_TRUE(std::regex_search(sheet, line0, band)) << "page " << sheets[s].second << " has no page line";
    const double left = std::stod(line0[1]), top = std::stod(line0[2]);
    for (auto g = std::sregex_iterator(sheet.begin(), sheet.end(), group); g != std::sregex_iterator(); ++g) {
      EXPECT_DOUBLE_EQ(left, std::stod((*g)[1]));
      const long line = std::lround((std::stod((*g)[2]) - top) / CellHeight);
      const std::string body = (*g)[3];
      std::smatch found;
      if (!std::regex_search(body, found, flat)) continue;  // a line without cells
      // Six strokes, one a dot place, each dashed a dot a cell over the same columns.
      std::map<long, std::set<int>> places;
      const auto strokes = pathStrokes(found[1]);
      EXPECT_EQ(6u, strokes.size());
      for (const auto& [x, y, length] : strokes) {
        for (double at = 0; at <= length + 1e-6; at += CellWidth) {
          long column = 0;
          const int dot = dotAt(x + at, y, column);
          places[column].insert(dot);
        }
      }
      std::map<long, std::set<int>> dots;
      for (const auto& [column, all] : places) {
        EXPECT_EQ((std::set<int>{1, 2, 3, 4, 5, 6}), all) << "line " << line << " column " << column;
        dots[column];
      }
      if (std::regex_search(body, found, raised)) {
        for (const auto& [x, y, length] : pathStrokes(found[1])) {
          EXPECT_EQ(0, length);
          long column = 0;
          const int dot = dotAt(x, y, column);
          EXPECT_EQ(1u, places.count(column)) << "a raised dot off the cells, line " << line;
          dots[column].insert(dot);
        }
      }
      for (const auto& [column, raisedDots] : dots) cells.emplace_back(sheets[s].second, line, column, raisedDots);
    }
  }
  std::sort(cells.begin(), cells.end());
  return cells;
}

// Debian's Chromium, headless, on a profile of its own that nothing else touches.
class Browser {
 public:
  Browser() : exe_(programOnPath("chromium")) {}
  bool found() const { return !exe_.empty(); }
  RunResult run(const TempDir& dir, const std::vector<std::string>& task) const {
    std::vector<std::string> args;
    if (::geteuid() == 0) args.push_back("--no-sandbox");  // Chromium's sandbox refuses root
    for (const char* flag : {"--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                             "--disable-background-networking", "--disable-component-update", "--disable-sync"}) {
      args.push_back(flag);
    }
    args.push_back("--user-data-dir=" + dir.file("browser-profile"));
    args.insert(args.end(), task.begin(), task.end());
    return runProgramIn(dir.path(), exe_, args);
  }
  std::string dom(const TempDir& dir, const std::string& html) const {
    const RunResult run = this->run(dir, {"--dump-dom", "file://" + dir.file(html)});
    EXPECT_EQ(0, run.status) << run.err;
    return run.out;
  }

 private:
  std::string exe_;
};

#define SKIP_WITHOUT_BROWSER(browser) \
  if (!(browser).found()) GTEST_SKIP() << "chromium is not installed (Debian's chromium package); CI installs it"

// Every cell of the preview, by the browser's own reading of the file.
TEST(HtmlPreviewInBrowser, EveryCellShowsItsDotsAtItsLineAndColumnOnItsSheet) {
  const Browser browser;
  SKIP_WITHOUT_BROWSER(browser);
  TempDir dir;
  writeFile(dir.file("BOOK.BSE"), bookBase());
  const RunResult exported = runTool(dir, {"export", "--html", "BOOK.BSE", "BOOK.HTML"});
  ASSERT_EQ(0, exported.status) << exported.err;
  EXPECT_EQ("BOOK.HTML: 3 sheets of 10 cells and 4 lines\n", exported.out);
  const std::string dom = browser.dom(dir, "BOOK.HTML");
  EXPECT_EQ(expectedCells(false), drawnCells(dom));
  EXPECT_TRUE(has(dom, "<title>BOOK.BSE</title>"));
  EXPECT_TRUE(has(dom, "レイアウト 1004 (1 行 10 マス, 1 ページ 4 行), 3 ページ"));
  EXPECT_TRUE(has(dom, "<h2 id=\"h3\">ページ 3 / 3</h2>"));
  // A lone "A" reads as its table text; on a line after "#" the page display's digits.
  EXPECT_TRUE(has(dom, "<text class=\"k\" x=\"3 9 15\" y=\"9.2\">♯アイ</text>"));
  EXPECT_TRUE(has(dom, "<li><span class=\"kana\">１２</span><span class=\"dots\">\xE2\xA0\xBC\xE2\xA0\x81\xE2\xA0\x83</span>"));
}

TEST(HtmlPreviewInBrowser, TheWritingSideIsMirroredAndRunsRightToLeft) {
  const Browser browser;
  SKIP_WITHOUT_BROWSER(browser);
  TempDir dir;
  writeFile(dir.file("BOOK.BSE"), bookBase());
  const RunResult exported = runTool(dir, {"export", "--html", "--mirror", "BOOK.BSE", "SLATE.HTML"});
  ASSERT_EQ(0, exported.status) << exported.err;
  const std::string dom = browser.dom(dir, "SLATE.HTML");
  EXPECT_EQ(expectedCells(true), drawnCells(dom));
  EXPECT_TRUE(has(dom, "<h2 id=\"h1\">ページ 1 / 3 · 書く面"));
  // "#AB" as the sheet shows it: B A # from the left, each mirrored (12 -> 45, 1 -> 4, 3456 -> 1236).
  EXPECT_TRUE(has(dom, "<li><span class=\"dots\">\xE2\xA0\x98\xE2\xA0\x88\xE2\xA0\xA7</span></li>"));
}

TEST(HtmlPreviewInBrowser, PrintsOnePdfPagePerBraillePage) {
  const Browser browser;
  SKIP_WITHOUT_BROWSER(browser);
  const std::string pdfinfo = programOnPath("pdfinfo");
  if (pdfinfo.empty()) GTEST_SKIP() << "pdfinfo is not installed (Debian's poppler-utils); CI installs it";
  TempDir dir;
  writeFile(dir.file("BOOK.BSE"), bookBase());
  // Five full pages of 40 cells and 25 lines: wider than either paper at 6 mm a cell.
  std::string wide = baseHeader(5, 40, 25);
  for (int line = 0; line < 125; ++line) wide += std::string(40, static_cast<char>('A' + line % 26)) + "\r\n";
  writeFile(dir.file("WIDE.BSE"), wide);
  const struct { std::vector<std::string> args; const char* pages; } cases[] = {
      {{"BOOK.BSE"}, "3"},
      {{"BOOK.BSE", "--paper", "B5", "--mirror"}, "3"},
      {{"BOOK.BSE", "--pages", "2-3"}, "2"},
      {{"WIDE.BSE"}, "5"},
      {{"WIDE.BSE", "--paper", "B5", "--cell-mm", "7,11"}, "5"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"export", "--html", c.args[0], "OUT.HTML"};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    SCOPED_TRACE(c.args[0] + " " + std::to_string(c.args.size()));
    ASSERT_EQ(0, runTool(dir, args).status);
    std::filesystem::remove(dir.file("OUT.PDF"));
    const RunResult printed =
        browser.run(dir, {"--no-pdf-header-footer", "--print-to-pdf=" + dir.file("OUT.PDF"), "file://" + dir.file("OUT.HTML")});
    ASSERT_EQ(0, printed.status) << printed.err;
    const RunResult info = runProgramIn(dir.path(), pdfinfo, {"OUT.PDF"});
    ASSERT_EQ(0, info.status) << info.err;
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(info.out, pages, std::regex(R"(Pages:\s+(\d+))"))) << info.out;
    EXPECT_EQ(c.pages, pages[1].str());
  }
}

// The parse of the HTML5 standard, as html5lib (Debian's python3-html5lib) does it,
// stopping at the first parse error; and nothing that the page would fetch.
TEST(HtmlPreview, IsValidHtml5AndRefersToNothingOutside) {
  // Debian's html5lib is for Debian's python3, which another python3 on PATH may hide.
  std::string python;
  for (const std::string& candidate : {programOnPath("python3"), std::string("/usr/bin/python3")}) {
    if (python.empty() && !candidate.empty() && runProgramIn(".", candidate, {"-c", "import html5lib"}).status == 0) {
      python = candidate;
    }
  }
  TempDir dir;
  writeFile(dir.file("B&K <1>.BSE"), bookBase());
  for (const char* mirror : {"", "--mirror"}) {
    std::vector<std::string> args = {"export", "--html", "B&K <1>.BSE", "OUT.HTML"};
    if (mirror[0] != '\0') args.push_back(mirror);
    ASSERT_EQ(0, runTool(dir, args).status);
    const std::string html = readFile(dir.file("OUT.HTML"));
    EXPECT_TRUE(has(html, "<title>B&amp;K &lt;1&gt;.BSE</title>"));
    for (const char* outside : {"src=", "href=", "@import", "http:", "https:", "<script", "<link", "<img", "<iframe"}) {
      EXPECT_FALSE(has(html, outside)) << outside;
    }
    EXPECT_FALSE(has(html, "url(")) << "nothing is fetched, not even from the page itself";
    if (python.empty()) GTEST_SKIP() << "python3-html5lib (Debian's) is not installed; CI installs it";
    const RunResult parse = runProgramIn(
        dir.path(), python,
        {"-c", "import sys, html5lib\nhtml5lib.HTMLParser(strict=True).parse(open(sys.argv[1], 'rb'))", "OUT.HTML"});
    EXPECT_EQ(0, parse.status) << parse.err;
  }
}

TEST(HtmlPreview, MistakesGiveAMessageStatusOneAndNoFile) {
  TempDir dir;
  writeFile(dir.file("BOOK.BSE"), bookBase());
  writeFile(dir.file("EMPTY.BSE"), baseHeader(1, 32, 22));
  writeFile(dir.file("TEXT.BSE"), "not a header\r\n");
  const struct { std::vector<std::string> args; const char* message; } cases[] = {
      {{"TEXT.BSE", "OUT.HTML"}, "TEXT.BSE: not a BASE file"},
      {{"MISSING.BSE", "OUT.HTML"}, "MISSING.BSE: cannot open the BASE file"},
      {{"EMPTY.BSE", "OUT.HTML"}, "EMPTY.BSE: the book has no lines, so no page to draw; OUT.HTML not written"},
      {{"BOOK.BSE", "OUT.HTML", "--pages", "2-4"}, "BOOK.BSE: pages 2-4 lie outside the book, which has 3 pages"},
      {{"BOOK.BSE", "OUT.HTML", "--pages", "4"}, "pages 4-4 lie outside the book"},
      {{"BOOK.BSE", "OUT.HTML", "--pages", "3-2"}, "--pages needs A-B"},
      {{"BOOK.BSE", "OUT.HTML", "--pages", "0-2"}, "--pages needs A-B"},
      {{"BOOK.BSE", "OUT.HTML", "--cell-mm", "6"}, "--cell-mm needs W,H"},
      {{"BOOK.BSE", "OUT.HTML", "--cell-mm=0,10"}, "--cell-mm needs W,H"},
      {{"BOOK.BSE", "OUT.HTML", "--cell-mm", "-6,10"}, "--cell-mm needs W,H"},
      {{"BOOK.BSE", "OUT.HTML", "--cell-mm"}, "not nothing"},
      {{"BOOK.BSE", "OUT.HTML", "--paper", "A3"}, "--paper needs A4 or B5, not A3"},
      {{"BOOK.BSE", "BOOK.BSE"}, "BOOK.BSE: is the BASE file itself; not written"},
      {{"BOOK.BSE", "./BOOK.BSE"}, "./BOOK.BSE: is the BASE file itself; not written"},
      {{"BOOK.BSE", "OUT.HTML", "--duplex"}, "--html draws the pages of the BASE file as they are"},
      {{"BOOK.BSE", "OUT.HTML", "--pef"}, "--html draws the pages"},
      {{"BOOK.BSE"}, "export needs IN.BSE and OUT.HTML"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args = {"export", "--html"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult run = runTool(dir, args);
    EXPECT_EQ(1, run.status);
    EXPECT_TRUE(has(run.err, c.message)) << run.err;
    EXPECT_EQ("", run.out);
    EXPECT_FALSE(fileExists(dir.file("OUT.HTML")));
  }
  EXPECT_EQ(bookBase(), readFile(dir.file("BOOK.BSE")));
  const RunResult notPreview = runTool(dir, {"export", "BOOK.BSE", "OUT.BRF", "--mirror"});
  EXPECT_EQ(1, notPreview.status);
  EXPECT_TRUE(has(notPreview.err, "--mirror, --pages, --cell-mm and --paper belong to --html")) << notPreview.err;
  EXPECT_FALSE(fileExists(dir.file("OUT.BRF")));
}

TEST(HtmlPreview, CellSizesAndPageRangesAreReadExactly) {
  const struct { const char* text; bool good; int width, height; } sizes[] = {
      {"6,10", true, 600, 1000},   {"6.5,10.25", true, 650, 1025}, {"100,0.01", true, 10000, 1},
      {"0,10", false, 0, 0},       {"6,10,2", false, 0, 0},        {"6;10", false, 0, 0},
      {"6.,10", false, 0, 0},      {"6.123,10", false, 0, 0},      {"100.01,10", false, 0, 0},
      {",10", false, 0, 0},        {"6,", false, 0, 0},            {"99999999999,1", false, 0, 0},
  };
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.text);
    int width = -1, height = -1;
    EXPECT_EQ(s.good, parseCellSize(s.text, width, height));
    if (s.good) {
      EXPECT_EQ(std::make_pair(s.width, s.height), std::make_pair(width, height));
    }
  }
  const struct { const char* text; bool good; long first, last; } ranges[] = {
      {"2-5", true, 2, 5}, {"7", true, 7, 7}, {"3-3", true, 3, 3}, {"5-2", false, 0, 0},
      {"0", false, 0, 0},  {"-3", false, 0, 0}, {"2-", false, 0, 0}, {"2-x", false, 0, 0}, {"", false, 0, 0},
  };
  for (const auto& r : ranges) {
    SCOPED_TRACE(r.text);
    long first = -1, last = -1;
    EXPECT_EQ(r.good, parsePageRange(r.text, first, last));
    if (r.good) {
      EXPECT_EQ(std::make_pair(r.first, r.last), std::make_pair(first, last));
    }
  }
}

TEST(HtmlPreview, ABytesThatIsNoCellIsReportedAndDrawnMarked) {
  TempDir dir;
  writeFile(dir.file("BAD.BSE"), baseHeader(1, 4, 2) + "A\x01" "B\r\n");
  const RunResult run = runTool(dir, {"export", "--html", "BAD.BSE", "OUT.HTML"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("tactiko-brf: BAD.BSE: page 1, line 1, column 2: byte 0x01 is no braille code character\n", run.err);
  // A and B raised, the byte between them boxed in red with no dot raised.
  EXPECT_TRUE(has(readFile(dir.file("OUT.HTML")),
                  "<path class=\"r\" d=\"M1.75 1.5h0m12 0h0m0 2.5h0\"/><text class=\"k\" x=\"3 15\" y=\"9.2\">アイ</text>"
                  "<rect class=\"x\" x=\"6.2\" y=\".2\" width=\"5.6\" height=\"9.6\"/>"));
}

// Interpoint: every page one side of a sheet, nothing added for an odd count.
TEST(Interpoint, BrfEndsEveryPageWithAFormFeedAndSaysTheSheets) {
  TempDir dir;
  writeFile(dir.file("BOOK.BSE"), bookBase());
  const RunResult plain = runTool(dir, {"export", "--duplex", "BOOK.BSE", "OUT.BRF"});
  EXPECT_EQ(0, plain.status);
  EXPECT_TRUE(has(plain.err, "tactiko-brf: OUT.BRF: 両面 (interpoint): 3 pages on 2 sheets\n")) << plain.err;
  const std::string brf = readFile(dir.file("OUT.BRF"));
  EXPECT_EQ(3, std::count(brf.begin(), brf.end(), '\f'));
  EXPECT_EQ("         #\r\n A1B'K2L@C\r\nIF/MSP\"E3H\r\n9O6R^DJG>N\r\n\f", brf.substr(0, brf.find('\f') + 1));
  EXPECT_EQ("#AB\r\n#Y)=abc\r\n\f", brf.substr(brf.rfind("#AB")));

  const RunResult repaged = runTool(dir, {"export", "--duplex", "--layout", "1003", "BOOK.BSE", "OUT.BRF"});
  EXPECT_EQ(0, repaged.status);
  std::smatch said;
  ASSERT_TRUE(std::regex_search(repaged.err, said, std::regex(R"(両面 \(interpoint\): (\d+) pages on (\d+) sheets)")))
      << repaged.err;
  EXPECT_TRUE(has(repaged.out, "OUT.BRF: " + said[1].str() + " pages of 10 cells and 3 lines")) << repaged.out;
  const std::string again = readFile(dir.file("OUT.BRF"));
  EXPECT_EQ(std::stol(said[1]), std::count(again.begin(), again.end(), '\f'));
  EXPECT_EQ((std::stol(said[1]) + 1) / 2, std::stol(said[2]));
  EXPECT_EQ('\f', again.back());

  const RunResult refused = runTool(dir, {"export", "--duplex", "--no-form-feed", "BOOK.BSE", "NONE.BRF"});
  EXPECT_EQ(1, refused.status);
  EXPECT_FALSE(fileExists(dir.file("NONE.BRF")));
}

TEST(Interpoint, PefIsMarkedDuplexValidAndReadsBackToTheSameCells) {
  const std::string xmllint = programOnPath("xmllint");
  ASSERT_FALSE(xmllint.empty()) << "xmllint (Debian's libxml2-utils) is needed to check the PEF";
  TempDir dir;
  writeFile(dir.file("BOOK.BSE"), bookBase());
  const RunResult exported = runTool(dir, {"export", "--pef", "--duplex", "BOOK.BSE", "BOOK.PEF"});
  EXPECT_EQ(0, exported.status);
  EXPECT_EQ("tactiko-brf: BOOK.PEF: 両面 (interpoint): 3 pages on 2 sheets\n", exported.err);
  const std::string pef = readFile(dir.file("BOOK.PEF"));
  EXPECT_TRUE(has(pef, "<volume cols=\"10\" rows=\"4\" rowgap=\"0\" duplex=\"true\">"));
  const RunResult lint = runProgramIn(dir.path(), xmllint, {"--noout", "BOOK.PEF"});
  EXPECT_EQ(0, lint.status) << lint.err;
  EXPECT_EQ("", lint.err);
  std::size_t pages = 0;
  for (std::size_t at = pef.find("<page>"); at != std::string::npos; at = pef.find("<page>", at + 1)) ++pages;
  EXPECT_EQ(3u, pages);  // no blank page for the odd count

  ASSERT_EQ(0, runTool(dir, {"import", "BOOK.PEF", "BACK.BSE"}).status);
  std::string upper = bookBase();
  upper.replace(upper.find("abc"), 3, "ABC");  // lower case is read as the same cells
  EXPECT_EQ(upper, readFile(dir.file("BACK.BSE")));

  const RunResult single = runTool(dir, {"export", "--pef", "BOOK.BSE", "ONE.PEF"});
  EXPECT_EQ("", single.err);
  EXPECT_TRUE(has(readFile(dir.file("ONE.PEF")), "duplex=\"false\""));
}

}  // namespace
