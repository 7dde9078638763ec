// tests/brf/brf_export_test.cpp - BASE body lines written as BRF.
#include "brf/brf_export.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/run_state.h"
#include "platform/console.h"
#include "support/files.h"

namespace {

// Three pages of three lines: a page line, an empty line, filler lines, and a last page of
// one line without its line end, as a conversion may leave it.
const std::string Body =
    "#AB\r\n" "ABC\r\n" "\r\n"
    "P2\r\n" "  \r\n" "  \r\n"
    "XYZ";
const std::string ThreePages = baseHeader(3, 32, 3) + Body;

struct Export {
  int status = -1;
  std::string brf;
  std::string out;
};

Export run(const std::string& base, bool pageLines = true, bool formFeeds = true, int layout = 0) {
  TempDir dir;
  writeFile(dir.file("IN.BSE"), base);
  const std::string in = dir.file("IN.BSE"), brf = dir.file("OUT.BRF");
  Export result;
  consoleUseForTest("", &result.out);
  ExportOptions options;
  options.basePath = in.c_str();
  options.brfPath = brf.c_str();
  options.pageLines = pageLines;
  options.formFeeds = formFeeds;
  options.layoutCode = layout;
  result.status = exportBrf(options);
  flushConsole();
  result.brf = fileExists(brf) ? readFile(brf) : "(none)";
  return result;
}

}  // namespace

TEST(ExportBrf, ThreePagesWithFormFeedsBetweenThem) {
  const Export result = run(ThreePages);
  EXPECT_EQ(0, result.status);
  EXPECT_EQ("#AB\r\nABC\r\n\r\n\fP2\r\n  \r\n  \r\n\fXYZ\r\n", result.brf);
  EXPECT_NE(std::string::npos, result.out.find("OUT.BRF: 3 pages, 7 lines\n"));
  EXPECT_FALSE(state.brailleFile.isOpen());
  EXPECT_FALSE(state.textFile.isOpen());
}

TEST(ExportBrf, PageLinesAndFormFeedsOnRequest) {
  const struct { bool pageLines, formFeeds; const char* expected; } cases[] = {
      {false, true, "ABC\r\n\r\n\f  \r\n  \r\n\f"},  // the third page is its page line alone
      {true, false, "#AB\r\nABC\r\n\r\nP2\r\n  \r\n  \r\nXYZ\r\n"},
      {false, false, "ABC\r\n\r\n  \r\n  \r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const Export result = run(ThreePages, c.pageLines, c.formFeeds);
    EXPECT_EQ(0, result.status);
    EXPECT_EQ(c.expected, result.brf);
  }
}

TEST(ExportBrf, PagesCountByTheHeaderLayout) {
  // The same lines with 4 lines a page break elsewhere.
  EXPECT_EQ("#AB\r\nABC\r\n\r\nP2\r\n\f  \r\n  \r\nXYZ\r\n", run(baseHeader(1, 32, 4) + Body).brf);
  EXPECT_EQ("", run(baseHeader()).brf);  // a header alone gives an empty BRF file
}

TEST(ExportBrf, LongLinesAndForeignBytesAreWrittenAsTheyStand) {
  const Export result = run(baseHeader(1, 3, 22) + "ABCD\r\n" + "a\x82\xA0\r\n");
  EXPECT_EQ(0, result.status);
  EXPECT_EQ("ABCD\r\na\x82\xA0\r\n", result.brf);
  const std::string longLine(1500, 'A');  // read in pieces, written whole
  EXPECT_EQ(longLine + "\r\nB\r\n", run(baseHeader() + longLine + "\r\nB\r\n").brf);
}

TEST(ExportBrf, RefusesWhatIsNoBaseFileAndWritesNothing) {
  const struct { const char* name; std::string base; } cases[] = {
      {"empty file", ""},
      {"short header", std::string(511, ' ') + "\r\nABC\r\n"},
      {"letter in the counts", std::string(504, ' ') + "0001X222\r\n"},
      {"no lines per page", baseHeader(1, 32, 0) + "ABC\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Export result = run(c.base);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ("(none)", result.brf);
  }
}

TEST(ExportBrf, RefusesToWriteOverItsInput) {
  TempDir dir;
  const std::string path = dir.file("SAME.BSE");
  writeFile(path, ThreePages);
  std::string out;
  consoleUseForTest("", &out);
  ExportOptions options;
  options.basePath = path.c_str();
  const std::string samePath = dir.path() + "/./SAME.BSE";  // another spelling of the same file
  options.brfPath = samePath.c_str();
  EXPECT_EQ(1, exportBrf(options));
  EXPECT_EQ(ThreePages, readFile(path));

  const std::string missing = dir.file("MISSING.BSE"), brf = dir.file("OUT.BRF");
  options.basePath = missing.c_str();
  options.brfPath = brf.c_str();
  EXPECT_EQ(1, exportBrf(options));
  EXPECT_FALSE(fileExists(brf));
}

TEST(ExportBrfRepaged, LinesFlowOntoTheEmbossersPagesAndPageBreaksStay) {
  const std::string f = "  \r\n";  // a filler line
  const struct { const char* name; std::string body; int layout; std::string brf; } cases[] = {
      // Two full pages of three lines flow onto pages of four.
      {"full pages flow on", "A\r\nB\r\nC\r\nD\r\nE\r\nF\r\n", 1004,
       "A\r\nB\r\nC\r\nD\r\n\fE\r\nF\r\n"},
      // A page that a page break ended early ends early again, without its fillers.
      {"page break", "A\r\n" + f + f + "B\r\nC\r\nD\r\n", 1004, "A\r\n\fB\r\nC\r\nD\r\n"},
      // Fillers with text behind them on the same page are blank lines of the text.
      {"fillers inside a page", "A\r\n" + f + "B\r\nC\r\n", 1004, "A\r\n  \r\nB\r\nC\r\n"},
      {"blank page between", "A\r\n" + f + f + f + f + f + "B\r\n", 1004, "A\r\n\f\fB\r\n"},
      {"blank first page", f + f + f + "B\r\n", 1004, "\fB\r\n"},
      {"page break on the last page", "A\r\nB\r\nC\r\nD\r\n" + f + f, 1004, "A\r\nB\r\nC\r\nD\r\n"},
      {"fillers of an unfinished last page", "A\r\nB\r\nC\r\nD\r\n" + f, 1004,
       "A\r\nB\r\nC\r\nD\r\n\f  \r\n"},
      {"shorter pages", "A\r\nB\r\nC\r\n", 1002, "A\r\nB\r\n\fC\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string base = baseHeader(2, 10, 3) + c.body;
    const Export result = run(base, true, true, c.layout);
    EXPECT_EQ(0, result.status);
    EXPECT_EQ(c.brf, result.brf);
  }
}

TEST(ExportBrfRepaged, PageLinesAreLeftOutBeforePaging) {
  const std::string base = baseHeader(2, 10, 3) + "         #\r\nA\r\nB\r\n         #\r\nC\r\n";
  const Export result = run(base, false, true, 4025);
  EXPECT_EQ(0, result.status);
  EXPECT_EQ("A\r\nB\r\nC\r\n", result.brf);
  EXPECT_NE(std::string::npos, result.out.find("OUT.BRF: 1 pages of 40 cells and 25 lines, 3 lines\n"));
}
