// tests/convert/notation_tokens_test.cpp - the conversion's token loop on translated Notation.
#include "convert/notation_tokens.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "support/files.h"
#include "tables/translate_line.h"

namespace {

constexpr char Table[] =  // dots 1-6 as 0/1, code character, display text
    "100000Aア\n"
    "110000Bイ\n"
    "000000 　\n";

const std::string PageLine = "                           #\r\n";
const std::string Filler = "  \r\n";

// A BASE file holding body after its header, the stream at its end, the position set by hand.
struct TokenRun {
  explicit TokenRun(const std::string& body = "", int line = 0, int cell = 0)
      : table(state.cellTableFile, Table), file(baseHeader() + body) {
    state.brailleFile.seek(state.brailleFile.length());
    state.place.line = static_cast<std::int16_t>(line);
    state.place.cell = static_cast<std::int16_t>(cell);
  }
  std::string write(const char* notation) {
    TranslatedLine line{};  // cleared: a reader may look sixteen bytes ahead
    copyBounded(line.text, notation);
    writeNotationTokens(line);
    return file.contents().substr(baseHeader().size());
  }
  FixtureTable table;
  FixtureBrailleFile file;
};

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

}  // namespace

TEST(WriteNotationTokens, CellsAndALineBreak) {
  TokenRun run;
  EXPECT_EQ("AB \r\n", run.write("1.12.0./"));
  EXPECT_EQ(1, state.place.line);
  EXPECT_EQ(0, state.place.cell);
}

TEST(WriteNotationTokens, UnknownGroupWritesNothingAndDoesNotCount) {
  state.place.cellsPerLine = 2;
  TokenRun run;
  EXPECT_EQ("AB", run.write("1.3.36.12."));
  EXPECT_EQ(2, state.place.cell);
  EXPECT_EQ(0, state.place.line);
}

TEST(WriteNotationTokens, FullLineWrapsBeforeTheNextCell) {
  state.place.cellsPerLine = 3;
  TokenRun run;
  EXPECT_EQ("AAA\r\nB", run.write("1.1.1.12."));
  EXPECT_EQ(1, state.place.line);
  EXPECT_EQ(1, state.place.cell);
}

TEST(WriteNotationTokens, WrapOntoANewPageWritesThePageLineFirst) {
  state.place.cellsPerLine = 2;
  state.place.linesPerPage = 2;
  state.settings.convertPageLine = 1;
  TokenRun run(PageLine, 1, 0);
  EXPECT_EQ(PageLine + "AB\r\n" + PageLine + "A", run.write("1.12.1."));
  EXPECT_EQ(1, state.place.page);
  EXPECT_EQ(1, state.place.line);
  EXPECT_EQ(1, state.place.cell);
}

TEST(WriteNotationTokens, PageBreakOnLineZero) {
  state.place.linesPerPage = 4;
  {
    TokenRun run;
    EXPECT_EQ(repeat(Filler, 4), run.write("*"));
    EXPECT_EQ(1, state.place.page);
    EXPECT_EQ(0, state.place.line);
  }
  resetRunState();
  state.place.linesPerPage = 4;
  state.settings.convertPageLine = 1;
  TokenRun run;
  EXPECT_EQ(PageLine + repeat(Filler, 3), run.write("*"));
  EXPECT_EQ(0, state.place.line);
}

TEST(WriteNotationTokens, PageBreakEndsALineThatHoldsCellsWithTheFirstFiller) {
  state.place.linesPerPage = 3;
  TokenRun run("A\r\n", 1, 0);
  EXPECT_EQ("A\r\nB" + repeat(Filler, 2) + "A", run.write("12.*1."));
  EXPECT_EQ(0, state.place.line);
  EXPECT_EQ(1, state.place.cell);
}

TEST(WriteNotationTokens, LineBreakFirstOnAPageWithPageLinesGivesAnEmptyLineOne) {
  state.settings.convertPageLine = 1;
  TokenRun run;
  EXPECT_EQ(PageLine + "\r\n", run.write("/"));
  EXPECT_EQ(2, state.place.line);
}

TEST(WriteNotationTokens, LastLineOfAPageBreaksOntoTheNextPage) {
  state.place.linesPerPage = 2;
  TokenRun run("A\r\n", 1, 0);
  EXPECT_EQ("A\r\n\r\nB", run.write("/12."));
  EXPECT_EQ(1, state.place.page);
  EXPECT_EQ(0, state.place.line);
}

TEST(WriteNotationTokens, UnfinishedLineZeroIsEndedWithoutAPageLine) {
  state.settings.convertPageLine = 1;
  TokenRun run("AB", 0, 2);
  EXPECT_EQ("AB\r\nA", run.write("1."));
  EXPECT_EQ(1, state.place.line);
  EXPECT_EQ(1, state.place.cell);
}

TEST(WriteNotationTokens, UnfinishedLineCountsTowardsTheLineLength) {
  state.place.cellsPerLine = 3;
  TokenRun run("AB", 0, 2);
  EXPECT_EQ("ABB\r\nA", run.write("12.1."));
}

TEST(WriteNotationTokens, GroupWithoutItsClosingDotStillBecomesACell) {
  TokenRun run;
  EXPECT_EQ("AB", run.write("1.12"));
}

TEST(WriteNotationTokens, OnlyDotsWriteNothingAndDueNoPageLine) {
  state.settings.convertPageLine = 1;
  TokenRun run;
  EXPECT_EQ("", run.write("..."));
  EXPECT_EQ(0, state.place.line);
}
