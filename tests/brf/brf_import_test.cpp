// tests/brf/brf_import_test.cpp - BRF files turned into BASE files, and back.
#include "brf/brf_import.h"

#include <gtest/gtest.h>

#include <string>

#include "brf/brf_export.h"
#include "platform/console.h"
#include "support/files.h"

namespace {

struct Import {
  int status = -1;
  std::string base;
  std::string out;
};

Import run(const std::string& brf, int layout = 0) {
  TempDir dir;
  writeFile(dir.file("IN.BRF"), brf);
  const std::string in = dir.file("IN.BRF"), base = dir.file("OUT.BSE");
  Import result;
  consoleUseForTest("", &result.out);
  ImportOptions options;
  options.brfPath = in.c_str();
  options.basePath = base.c_str();
  options.layoutCode = layout;
  result.status = importBrf(options);
  flushConsole();
  result.base = fileExists(base) ? readFile(base) : "(none)";
  return result;
}

const std::string Filler = "  \r\n";

std::string fillers(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += Filler;
  return text;
}

}  // namespace

TEST(ImportBrf, ThreePageBrfGivesBackTheBodyLines) {
  const std::string brf = "#AB\r\nABC\r\n\r\n\fP2\r\n  \r\n  \r\n\fXYZ\r\n";
  const Import result = run(brf, 3203);
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(baseHeader(3, 32, 3) + "#AB\r\nABC\r\n\r\n" "P2\r\n  \r\n  \r\n" "XYZ\r\n", result.base);
  EXPECT_EQ("OUT.BSE: 3 pages of 32 cells and 3 lines\n", result.out.substr(result.out.rfind('/') + 1));
}

TEST(ImportBrf, PagesAreFilledUpAsTheEditorsPageBreakFillsThem) {
  const struct { const char* name; std::string brf; std::string base; } cases[] = {
      {"short page", "A\r\n\fB\r\n", baseHeader(2, 32, 3) + "A\r\n" + fillers(2) + "B\r\n"},
      {"full page", "A\r\nB\r\nC\r\n\fD", baseHeader(2, 32, 3) + "A\r\nB\r\nC\r\nD\r\n"},
      {"empty page between two form feeds", "A\r\n\f\fB",
       baseHeader(3, 32, 3) + "A\r\n" + fillers(2) + fillers(3) + "B\r\n"},
      {"form feed at the end adds no page", "A\r\n\f", baseHeader(1, 32, 3) + "A\r\n"},
      {"page running on past the layout", "A\r\nB\r\nC\r\nD\r\n\fE",
       baseHeader(3, 32, 3) + "A\r\nB\r\nC\r\nD\r\n" + fillers(2) + "E\r\n"},
      {"LF and CR line ends", "A\nB\rC", baseHeader(1, 32, 3) + "A\r\nB\r\nC\r\n"},
      {"empty file", "", baseHeader(1, 32, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Import result = run(c.brf, 3203);
    EXPECT_EQ(0, result.status);
    EXPECT_EQ(c.base, result.base);
  }
}

TEST(ImportBrf, WithoutALayoutA40By25FileKeepsItsPages) {
  std::string page;
  for (int i = 0; i < 25; ++i) page += (i == 3 ? std::string(40, 'A') : "B") + "\r\n";
  const Import result = run(page + "\f" + page + "\fC\r\n");
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(baseHeader(3, 40, 25) + page + page + "C\r\n", result.base);  // no filler between full pages
}

TEST(ImportBrf, LowerCaseCodesAreTheirCapitals) {
  const Import result = run("hello`{|}~\r\nWORLD\r\n", 3222);
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(baseHeader(1) + "HELLO@[\\]^\r\nWORLD\r\n", result.base);
}

TEST(ImportBrf, LongLinesAreKept) {
  const Import result = run("ABCD\r\n", 302);
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(baseHeader(1, 3, 2) + "ABCD\r\n", result.base);
}

TEST(ImportBrf, PageCountStopsAtTheFourDigitsOfTheHeader) {
  std::string lines;
  for (int i = 0; i < 2 * 9999; ++i) lines += "A\r\n";
  const Import most = run(lines, 202);
  EXPECT_EQ(0, most.status);
  EXPECT_EQ(baseHeader(9999, 2, 2), most.base.substr(0, 514));
  const Import tooMany = run(lines + "A\r\n", 202);
  EXPECT_EQ(1, tooMany.status);
  EXPECT_EQ("(none)", tooMany.base);
}

TEST(ImportBrf, ByteOutsideTheCodeCharactersWritesNothing) {
  const std::string bad[] = {"AB\r\nCd\x7F\r\n", "A\tB", "AB\x82\xA0", std::string("A\0B", 3)};
  for (const std::string& brf : bad) {
    SCOPED_TRACE(brf);
    const Import result = run(brf);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ("(none)", result.base);  // not even created
  }
}

TEST(ImportBrf, RefusalLeavesAnExistingFileAlone) {
  TempDir dir;
  const std::string in = dir.file("IN.BRF"), base = dir.file("OLD.BSE");
  writeFile(in, "AB\tc\r\n");
  writeFile(base, baseHeader() + "OLD\r\n");
  std::string out;
  consoleUseForTest("", &out);
  ImportOptions options;
  options.brfPath = in.c_str();
  options.basePath = base.c_str();
  EXPECT_EQ(1, importBrf(options));
  EXPECT_EQ(baseHeader() + "OLD\r\n", readFile(base));

  options.basePath = in.c_str();  // the BRF file itself
  writeFile(in, "ABC\r\n");
  EXPECT_EQ(1, importBrf(options));
  EXPECT_EQ("ABC\r\n", readFile(in));
}

TEST(ImportBrf, ExportThenImportGivesTheSameFile) {
  // A file as the editor leaves it: full pages with a page line, every line ended.
  std::string base = baseHeader(2, 10, 4);
  base += "         #\r\nKA[\\\r\n" + Filler + Filler;
  base += "         #\r\n=)Y-_,@\r\n\r\n";
  TempDir dir;
  writeFile(dir.file("IN.BSE"), base);
  const std::string in = dir.file("IN.BSE"), brf = dir.file("MID.BRF"), back = dir.file("BACK.BSE");
  std::string out;
  consoleUseForTest("", &out);
  ExportOptions there;
  there.basePath = in.c_str();
  there.brfPath = brf.c_str();
  ASSERT_EQ(0, exportBrf(there));
  ImportOptions again;
  again.brfPath = brf.c_str();
  again.basePath = back.c_str();
  again.layoutCode = 1004;
  ASSERT_EQ(0, importBrf(again));
  EXPECT_EQ(base, readFile(back));
}
