// tests/pagefile/header_test.cpp - reading, creating and updating the header line.
#include "pagefile/header.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/run_state.h"
#include "platform/console.h"
#include "support/files.h"
#include "support/sjis.h"

namespace {

std::string lines(int count, const std::string& body = "AB") {
  std::string text;
  for (int i = 0; i < count; ++i) text += body + "\r\n";
  return text;
}

}  // namespace

TEST(ReadOrCreateHeader, EmptyFileGetsTheDefaultHeader) {
  FixtureBrailleFile file("");
  EXPECT_EQ(0, readOrCreateHeader());
  EXPECT_EQ(std::string(504, ' ') + "00013222\r\n", file.contents());
  EXPECT_EQ(514, state.brailleFile.length());
}

TEST(ReadOrCreateHeader, NewFileTakesTheLayoutCode) {
  state.settings.layoutCode = 3218;
  FixtureBrailleFile file("");
  EXPECT_EQ(0, readOrCreateHeader());
  EXPECT_EQ(baseHeader(1, 32, 18), file.contents());
  EXPECT_EQ(32, state.place.cellsPerLine);
  EXPECT_EQ(18, state.place.linesPerPage);
}

TEST(ReadOrCreateHeader, ExistingHeaderWinsOverSettingsAndLayoutCode) {
  state.settings.layoutCode = 3218;
  state.place.cellsPerLine = 10;
  FixtureBrailleFile file(baseHeader(7, 40, 25) + "AB\r\n");
  EXPECT_EQ(0, readOrCreateHeader());
  EXPECT_EQ(40, state.place.cellsPerLine);
  EXPECT_EQ(25, state.place.linesPerPage);
  EXPECT_EQ(baseHeader(7, 40, 25) + "AB\r\n", file.contents());
}

TEST(ReadOrCreateHeader, MalformedFirstLinesAreRefusedAndLeftAlone) {
  std::string letterInCount = baseHeader();
  letterInCount[505] = 'X';
  std::string crInside = baseHeader();
  crInside.insert(100, "\r");  // reads as 512 characters, but the counts sit one byte late
  const std::string refused[] = {
      crInside,
      std::string(503, ' ') + "00013222\r\n",  // 511 characters
      std::string(505, ' ') + "00013222\r\n",  // 513 characters
      letterInCount,
      "\r\n" + baseHeader(),  // bytes, but an empty first line
      std::string(504, ' ') + "00013222\nAB\r\n",  // LF alone: the body would start one byte late
      std::string(504, ' ') + "00013222\n",
      std::string(504, ' ') + "00013222" + std::string("\0AB\r\n", 5),  // a NUL ends the line early
      std::string(504, ' ') + "00013222\r" + std::string("\0AB\r\n", 5),
      "\x1A",
  };
  for (const std::string& bytes : refused) {
    SCOPED_TRACE(bytes.size());
    resetRunState();
    FixtureBrailleFile file(bytes);
    EXPECT_EQ(1, readOrCreateHeader());
    EXPECT_EQ(bytes, file.contents());
    EXPECT_EQ(32, state.place.cellsPerLine);
  }
}

TEST(ReadOrCreateHeader, HeaderWithoutItsLineEndGetsOne) {
  const std::string header = baseHeader(3, 40, 25);
  FixtureBrailleFile file(header.substr(0, 512));
  EXPECT_EQ(0, readOrCreateHeader());
  EXPECT_EQ(header, file.contents());
  EXPECT_EQ(40, state.place.cellsPerLine);
}

TEST(UpdatePageCount, CountsBegunPagesAndAtLeastOne) {
  const struct {
    std::string body;
    int pages;
  } cases[] = {
      {"", 1}, {lines(22), 1}, {lines(23), 2}, {lines(44), 2}, {lines(44) + "A", 3}, {"ABC", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.size());
    resetRunState();
    FixtureBrailleFile file(baseHeader(1) + c.body);
    ASSERT_EQ(0, readOrCreateHeader());
    updatePageCount();
    EXPECT_EQ(c.pages, state.place.page);
    EXPECT_EQ(baseHeader(c.pages) + c.body, file.contents());
  }
}

TEST(UpdatePageCount, CountAboveFourDigitsIsWrittenAsTheLargestAndSaid) {
  FixtureBrailleFile file(baseHeader(1, 2, 1) + lines(10001, ""));
  ASSERT_EQ(0, readOrCreateHeader());
  std::string out;
  consoleUseForTest("", &out);
  updatePageCount();
  flushConsole();
  EXPECT_EQ(baseHeader(9999, 2, 1), file.contents().substr(0, 514));
  EXPECT_EQ(sjis("ページ数 10001 は4桁に収まりません. 9999 と書き込みます.\n"), out);
}
