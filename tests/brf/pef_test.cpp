// tests/brf/pef_test.cpp - BASE files written as PEF documents and PEF documents read back.
#include <gtest/gtest.h>

#include <string>

#include "brf/brf_code.h"
#include "brf/pef_documents.h"
#include "brf/pef_export.h"
#include "brf/pef_import.h"
#include "platform/console.h"
#include "support/files.h"

namespace {

struct Result {
  int status = -1;
  std::string file;  // the file written, "(none)" when there is none
};

Result exportOf(const std::string& base, bool pageLines = true) {
  TempDir dir;
  writeFile(dir.file("BOOK.BSE"), base);
  const std::string in = dir.file("BOOK.BSE"), pef = dir.file("BOOK.PEF");
  std::string out;
  consoleUseForTest("", &out);
  PefExportOptions options;
  options.basePath = in.c_str();
  options.pefPath = pef.c_str();
  options.pageLines = pageLines;
  Result result;
  result.status = exportPef(options);
  result.file = fileExists(pef) ? readFile(pef) : "(none)";
  return result;
}

Result importOf(const std::string& pef, int layout = 0) {
  const PefImport imported = importPefDocument(pef, layout);
  return {imported.status, imported.file};
}

// The text between the first "<body>" and "</body>".
std::string bodyOf(const std::string& pef) {
  const std::size_t start = pef.find("<body>"), end = pef.find("</body>");
  return start == std::string::npos || end == std::string::npos ? "" : pef.substr(start, end - start);
}

const std::string ThreePages = baseHeader(3, 32, 3) + "#AB\r\nABC\r\n\r\n" "P2\r\n  \r\n  \r\n" "XYZ";

}  // namespace

TEST(ExportPef, PagesRowsAndTheRequiredMetadata) {
  const Result result = exportOf(ThreePages);
  ASSERT_EQ(0, result.status);
  const std::string& pef = result.file;
  EXPECT_EQ(0u, pef.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<pef version=\"2008-1\" "
                         "xmlns=\"http://www.daisy.org/ns/2008/pef\">"));
  for (const char* part : {"<dc:format>application/x-pef+xml</dc:format>", "<dc:identifier>tactiko-",
                           "<dc:title>BOOK</dc:title>", "<dc:date>20"}) {
    EXPECT_NE(std::string::npos, pef.find(part)) << part;
  }
  EXPECT_EQ("<body>\r\n    <volume cols=\"32\" rows=\"3\" rowgap=\"0\" duplex=\"false\">\r\n      <section>\r\n"
            "        <page>\r\n          <row>⠼⠁⠃</row>\r\n          <row>⠁⠃⠉</row>\r\n          <row></row>\r\n"
            "        </page>\r\n        <page>\r\n          <row>⠏⠆</row>\r\n          <row>⠀⠀</row>\r\n"
            "          <row>⠀⠀</row>\r\n        </page>\r\n        <page>\r\n          <row>⠭⠽⠵</row>\r\n"
            "        </page>\r\n      </section>\r\n    </volume>\r\n  ",
            bodyOf(pef));
}

TEST(ExportPef, PageLinesLeftOutAndALineWiderThanThePage) {
  const Result dropped = exportOf(ThreePages, false);
  ASSERT_EQ(0, dropped.status);
  EXPECT_EQ(std::string::npos, dropped.file.find("⠼⠁⠃"));
  EXPECT_NE(std::string::npos, dropped.file.find("<page>\r\n        </page>"));  // page 3 held its page line alone
  const Result wide = exportOf(baseHeader(1, 2, 3) + "ABC\r\n");
  ASSERT_EQ(0, wide.status);
  EXPECT_NE(std::string::npos, wide.file.find("<volume cols=\"3\" rows=\"3\""));  // kept whole, not cut
}

TEST(ExportPef, BytesThatAreNoCellWriteNothing) {
  EXPECT_EQ("(none)", exportOf(baseHeader(1) + "AB\x82\xA0\r\n").file);
  EXPECT_EQ(1, exportOf(baseHeader(1) + "A\tB\r\n").status);
  const Result lower = exportOf(baseHeader(1) + "ab\r\n");  // lower case: the same cells
  EXPECT_EQ(0, lower.status);
  EXPECT_NE(std::string::npos, lower.file.find("<row>⠁⠃</row>"));
}

TEST(PefRoundTrip, BaseToPefToBaseGivesTheSameBodyLines) {
  std::string every;  // all 64 code characters on one line
  for (int c = 0x20; c < 0x60; ++c) every += static_cast<char>(c);
  const struct { const char* name; std::string base; std::string back; } cases[] = {
      {"three pages, the last one short", ThreePages, ThreePages + "\r\n"},
      {"every cell", baseHeader(1, 64, 2) + every + "\r\n", ""},
      {"full pages and a blank page", baseHeader(3, 10, 2) + "A\r\nB\r\n  \r\n  \r\nC\r\nD\r\n", ""},
      {"header only", baseHeader(1, 32, 22), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result pef = exportOf(c.base);
    ASSERT_EQ(0, pef.status);
    const Result back = importOf(pef.file);
    EXPECT_EQ(0, back.status);
    EXPECT_EQ(c.back.empty() ? c.base : c.back, back.file);
  }
}

TEST(ImportPef, PagesAreFilledUpAndSectionsMaySetTheirOwnSize) {
  const std::string pef = pefWith(
      "<volume cols=\"4\" rows=\"3\" rowgap=\"0\" duplex=\"false\"><section>"
      "<page><row>⠁</row></page><page/><page><row/><row>⠃⠃</row><row/></page></section>"
      "<section cols=\"6\"><page><row>⠉⠉⠉⠉⠉⠉</row></page><page/></section></volume>");
  const Result result = importOf(pef);
  EXPECT_EQ(0, result.status);
  // 6 x 3 from the largest size; the empty page in the middle is a page of filler lines,
  // the empty last page adds no page of its own.
  EXPECT_EQ(baseHeader(4, 6, 3) + "A\r\n  \r\n  \r\n" "  \r\n  \r\n  \r\n" "\r\nBB\r\n\r\n" "CCCCCC\r\n  \r\n  \r\n",
            result.file);
  EXPECT_EQ(baseHeader(5, 6, 2), importOf(pef, 602).file.substr(0, 514));  // the third page runs on
}

TEST(ImportPef, BadDocumentsAreRefusedAndNothingIsWritten) {
  const std::string volume = "<volume cols=\"2\" rows=\"2\" rowgap=\"0\" duplex=\"false\"><section><page>";
  const struct { const char* name; std::string pef; } cases[] = {
      {"not well-formed", pefWith(volume + "<row>⠁</rw></page></section></volume>")},
      {"cut short", pefWith(volume + "<row>⠁</row>").substr(0, 300)},
      {"row longer than its page", pefWith(volume + "<row>⠁⠁⠁</row></page></section></volume>")},
      {"more rows than its page", pefWith(volume + "<row/><row/><row/></page></section></volume>")},
      {"dots 7 and 8", pefWith(volume + "<row>⡁</row></page></section></volume>")},
      {"a letter in a row", pefWith(volume + "<row>A</row></page></section></volume>")},
      {"text outside a row", pefWith(volume + "A<row/></page></section></volume>")},
      {"no page", pefWith("<volume cols=\"2\" rows=\"2\" rowgap=\"0\" duplex=\"false\"><section/></volume>")},
      {"volume without its size", pefWith("<volume><section><page/></section></volume>")},
      {"another root", "<?xml version=\"1.0\"?><html><body/></html>"},
      {"pef without its namespace", "<pef version=\"2008-1\"><head/><body/></pef>"},
      {"a document type", "<?xml version=\"1.0\"?><!DOCTYPE pef [<!ENTITY a \"b\">]><pef/>"},
      {"empty file", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result result = importOf(c.pef);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ("(none)", result.file);
  }
}

TEST(HasPefName, EndsInPefInAnyCase) {
  EXPECT_TRUE(hasPefName("a.pef"));
  EXPECT_TRUE(hasPefName("dir/BOOK.PEF"));
  EXPECT_FALSE(hasPefName("a.brf"));
  EXPECT_FALSE(hasPefName("pef"));
}

// The table of every byte's dots against the plain search of the 64 codes it replaced.
TEST(DotsOfCode, EveryByteAsASearchOfTheCodesGivesIt) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const unsigned char code = byte >= 0x60 && byte <= 0x7E ? static_cast<unsigned char>(byte - 0x20)
                                                             : static_cast<unsigned char>(byte);
    int expected = -1;
    for (int bits = 0; bits < CellPatterns && expected < 0; ++bits) {
      if (static_cast<unsigned char>(CodeOfDots[bits]) == code) expected = bits;
    }
    EXPECT_EQ(expected, dotsOfCode(static_cast<unsigned char>(byte)));
  }
}
