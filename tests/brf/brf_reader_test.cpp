// tests/brf/brf_reader_test.cpp - line ends, form feeds and positions of a BRF file.
#include "brf/brf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"

namespace {

// Cells as themselves, "|" for a line end, "^" for a page break.
std::string tokens(const std::string& bytes) {
  TempDir dir;
  writeFile(dir.file("IN.BRF"), bytes);
  BrfReader reader;
  EXPECT_TRUE(reader.open(dir.file("IN.BRF").c_str()));
  std::string out;
  // End is not written to the string, so a last line without a line end shows its "|" only because
  // the reader itself gives a LineEnd for it.
  for (BrfToken token = reader.next(); token != BrfToken::End; token = reader.next()) {
    if (token == BrfToken::Cell) out += static_cast<char>(reader.byte());
    if (token == BrfToken::LineEnd) out += '|';
    if (token == BrfToken::PageBreak) out += '^';
  }
  return out;
}

}  // namespace

// A form feed inside a line ends that line first, and a CR LF right behind it belongs to the same
// line end: "A\f\r\nB" gives one "|". At the start of a line there is nothing to end, so in
// "\f\r\nB" the CR LF counts as an empty line.
TEST(BrfReader, LineEndsAndFormFeedsInEveryPlacement) {
  const struct { const char* name; std::string bytes; std::string expected; } cases[] = {
      {"CR LF", "AB\r\nC\r\n", "AB|C|"},
      {"LF, last line unended", "AB\nC", "AB|C|"},
      {"CR alone", "AB\rC\r", "AB|C|"},
      {"empty lines", "\r\n\n\r", "|||"},
      {"form feed opening a line", "A\r\n\fB\r\n", "A|^B|"},
      {"form feed ending a line before its CR LF", "A\f\r\nB\r\n", "A|^B|"},
      {"form feed inside a line", "A\fB", "A|^B|"},
      {"form feed before an empty first line", "\f\r\nB", "^|B|"},
      {"two form feeds: an empty page", "A\r\n\f\fB", "A|^^B|"},
      {"form feed at the end", "A\r\n\f", "A|^"},
      {"0x1A ends the file", std::string("AB\r\n\x1A" "CD\r\n"), "AB|"},
      {"empty file", "", ""},
      {"lower case and other bytes come through", std::string("a\t\0", 3), std::string("a\t\0|", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, tokens(c.bytes));
  }
}

TEST(BrfReader, CrLfSplitByTheBufferIsOneLineEnd) {
  // 4095 cells and the CR make 4096 bytes, so the LF comes with the next read. A reader that
  // forgot the CR between reads would give an empty line before B.
  const std::string line(4095, 'A');  // the CR is the last byte of the first buffer
  EXPECT_EQ(line + "|B|", tokens(line + "\r\nB\r\n"));
}

TEST(BrfReader, LinesAndColumnsAsAnEditorCountsThem) {
  TempDir dir;
  writeFile(dir.file("IN.BRF"), "AB\r\nxA\fy\r\n\r\nz");
  BrfReader reader;
  ASSERT_TRUE(reader.open(dir.file("IN.BRF").c_str()));
  struct Seen { char byte; long line, column; };
  const Seen expected[] = {{'x', 2, 1}, {'y', 2, 4}, {'z', 4, 1}};
  int next = 0;
  for (BrfToken token = reader.next(); token != BrfToken::End; token = reader.next()) {
    // Capitals and breaks are passed over; the lower-case letters mark the places whose position
    // is checked.
    if (token != BrfToken::Cell || reader.byte() < 'a') continue;
    // Stops the test before a surplus cell could index past the three expected entries.
    ASSERT_LT(next, 3);
    EXPECT_EQ(expected[next].byte, reader.byte());
    EXPECT_EQ(expected[next].line, reader.line());
    EXPECT_EQ(expected[next].column, reader.column());
    ++next;
  }
  EXPECT_EQ(3, next);
  // Going back must reset the line count as well as the place in the file.
  reader.rewind();
  EXPECT_EQ(BrfToken::Cell, reader.next());
  EXPECT_EQ('A', reader.byte());
  EXPECT_EQ(1, reader.line());
}

// next() gives End in both cases, so a caller has to ask readFailed() before it takes the file as
// complete. The same reader is opened again here, and the earlier End must not carry over.
TEST(BrfReader, AFailedReadIsToldApartFromTheEnd) {
  TempDir dir;
  writeFile(dir.file("EMPTY.BRF"), "");
  BrfReader reader;
  ASSERT_TRUE(reader.open(dir.file("EMPTY.BRF").c_str()));
  EXPECT_EQ(BrfToken::End, reader.next());
  EXPECT_FALSE(reader.readFailed());
  ASSERT_TRUE(reader.open(dir.path().c_str()));  // a directory opens, but gives no bytes
  EXPECT_EQ(BrfToken::End, reader.next());
  EXPECT_TRUE(reader.readFailed());
  EXPECT_FALSE(reader.open(dir.file("MISSING.BRF").c_str()));
}

// Runs of cells taken at once give the tokens, lines and columns of one cell at a time,
// runs cut by the end of the buffer included.
TEST(BrfReader, RunsOfCellsAsTheCellsOneByOne) {
  std::string bytes = "AB\r\nC\fD\r\n\r\x1A" "EF";
  std::string longLine;
  for (int i = 0; i < 3 * BrfReader::RunSize + 17; ++i) longLine += static_cast<char>('A' + i % 26);
  bytes = longLine + "\r\n" + longLine + "\f" + bytes;
  TempDir dir;
  writeFile(dir.file("IN.BRF"), bytes);
  // Each cell as "line:column:byte", line ends and page breaks as "|" and "^".
  const auto walk = [&](bool runs) {
    BrfReader reader;
    EXPECT_TRUE(reader.open(dir.file("IN.BRF").c_str()));
    std::vector<std::string> out;
    for (BrfToken token = reader.next(); token != BrfToken::End; token = reader.next()) {
      if (token == BrfToken::LineEnd) out.push_back("|");
      if (token == BrfToken::PageBreak) out.push_back("^");
      if (token != BrfToken::Cell) continue;
      long count = 1;
      const unsigned char first = reader.byte();
      const unsigned char* run = runs ? reader.moreCells(count) : &first;
      if (runs) ++count;
      for (long i = 0; i < count; ++i) {
        const unsigned char byte = !runs || i == 0 ? first : run[i - 1];
        out.push_back(std::to_string(reader.line()) + ":" + std::to_string(reader.column() - count + 1 + i) + ":" +
                      static_cast<char>(byte));
      }
      if (runs && count > 1) {
        EXPECT_EQ(run[count - 2], reader.byte());  // byte() moved to the last of the run
      }
    }
    return out;
  };
  const std::vector<std::string> single = walk(false);
  EXPECT_EQ(single, walk(true));
  EXPECT_EQ(2u * longLine.size() + 4 + 8, single.size());  // cells A B C D, eight marks; 0x1A ends it before EF
}
