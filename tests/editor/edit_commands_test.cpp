// tests/editor/edit_commands_test.cpp - deleting, joining, overwriting and inserting on the last line.
#include "editor/edit_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/dispatcher.h"
#include "frame/decimal.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/position.h"
#include "platform/console.h"
#include "support/files.h"
#include "support/sjis.h"

namespace {

// Runs editCommand on small BASE files and compares the returned number, the message, the bytes
// left in the body and the cursor. A command returns its own number when accepted and -1 when
// refused. Typed opens a file with the stream at its end, edit parses and runs one command, and
// body and offset show the effect. The commands share the global run state, so tests that open
// several files reset it before each one.
struct Result {
  int result;
  std::string out;
};

// The command text behind the prefix, e.g. "15.10", read as the dispatcher reads it.
Result edit(const char* text) {
  std::string out;
  consoleUseForTest("", &out);
  const int result = editCommand(*readDecimal<std::int16_t>(text), commandArgument(text));
  flushConsole();
  return {result, utf8(out)};
}

// A BASE file in input mode with the stream at its end, as after typing.
struct Typed {
  // The file member is built first, so state.brailleFile is already open when its length is taken
  // for the position.
  explicit Typed(const std::string& body) : file(baseHeader() + body) {
    positionFromOffset(state.brailleFile.length());
  }
  std::string body() const { return file.contents().substr(BodyOffset); }
  // Offsets count from the start of the body: with "AB\r\n" in front, the last line starts at 4.
  long offset() const { return state.brailleFile.tell() - BodyOffset; }
  FixtureBrailleFile file;
};

}  // namespace

TEST(EditCommand, DeleteTheLastCellOrTheCellsOfTheLastLine) {
  Typed typed("AB\r\nABCDE");
  const Result cellDeleted = edit("11");
  EXPECT_EQ(11, cellDeleted.result);
  EXPECT_EQ("1文字削除.", cellDeleted.out);
  EXPECT_EQ("AB\r\nABCD", typed.body());
  EXPECT_EQ(4, state.place.cell);
  EXPECT_EQ(8, typed.offset());
  const Result lineDeleted = edit("12");
  EXPECT_EQ(12, lineDeleted.result);
  EXPECT_EQ("1行削除.", lineDeleted.out);
  EXPECT_EQ("AB\r\n", typed.body());
  EXPECT_EQ(0, state.place.cell);
  EXPECT_EQ(4, typed.offset());
  EXPECT_EQ(-1, edit("12").result);  // no cell on the last line
  EXPECT_EQ(-1, edit("11").result);
  EXPECT_EQ("AB\r\n", typed.body());
}

TEST(EditCommand, DeleteTheFinalLineEndPutsTheCursorBehindTheLineBefore) {
  const struct {
    const char* body;
    const char* after;
  } cases[] = {
      {"AB\r\n", "AB"},
      {"AB\n", "AB"},            // a bare LF from another tool: no cell is lost
      {"AB\r\n\n", "AB\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // The reset comes before Typed opens the next file, so the page, line and cell of the last
    // case do not leak in.
    resetRunState();
    Typed typed(c.body);
    const Result deleted = edit("13");
    EXPECT_EQ(13, deleted.result);
    EXPECT_EQ("改行削除.", deleted.out);
    EXPECT_EQ(c.after, typed.body());
    EXPECT_EQ(state.brailleFile.length(), state.brailleFile.tell());
  }
  resetRunState();
  // With an empty body there is no line end to take, and the header must not be touched.
  Typed headerOnly("");
  EXPECT_EQ(-1, edit("13").result);
  EXPECT_EQ("", headerOnly.body());
}

// The two lines are glued and split again behind the last blank: "AB CD" and "EF" make "AB CDEF",
// which becomes "AB " and "CDEF". The leading "Z" line is needed because a join on the second line
// of a page is refused.
TEST(EditCommand, JoinBreaksTheTwoLinesAgainAfterTheLastBlank) {
  const struct {
    std::string body;
    std::string after;
    const char* out;
  } cases[] = {
      {"Z\r\nAB CD\r\nEF", "Z\r\nAB \r\nCDEF", "結合."},  // the word that ran across moves down
      {"Z\r\nAB CD\r\n", "Z\r\nAB \r\nCD", "結合."},      // an empty last line takes the last word
      {"Z\r\nAB\r\nC DE", "Z\r\nABC \r\nDE", "結合."},
      {"Z\r\nABCD\r\nEF", "Z\r\nABCD\r\nEF", ""},         // no blank: as before, and no "?"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    resetRunState();
    Typed typed(c.body);
    const Result joined = edit("14");
    // Even the case without a blank returns 14: nothing was changed or printed, yet it does not
    // count as a refusal.
    EXPECT_EQ(14, joined.result);
    EXPECT_EQ(c.out, joined.out);
    EXPECT_EQ(c.after, typed.body());
    EXPECT_EQ(state.brailleFile.length(), state.brailleFile.tell());
  }
}

TEST(EditCommand, JoinIsRefusedOnTheSecondLineAndWhenTheJoinedLineIsTooLong) {
  const std::string cases[] = {
      "Z\r\nEF",                                                      // line 2 of the page
      "Z\r\n" + std::string(300, 'A') + " B\r\n" + std::string(300, 'C'),  // 603 bytes joined
      "Z\r\n" + std::string(600, 'A') + "\r\nB C",                    // the line before is long
  };
  for (const auto& body : cases) {
    SCOPED_TRACE(body.size());
    resetRunState();
    Typed typed(body);
    EXPECT_EQ(-1, edit("14").result);
    EXPECT_EQ(body, typed.body());
    // A refused join still has to leave the stream at the end, so typing can go on there.
    EXPECT_EQ(state.brailleFile.length(), state.brailleFile.tell());
  }
}

TEST(EditCommand, OverwriteMovePadsTheLastLineWithBlanks) {
  Typed typed("AB\r\nABCD");
  const Result moved = edit("15.10");
  EXPECT_EQ(15, moved.result);
  EXPECT_EQ("10ます目に移動して上書きします.", moved.out);
  EXPECT_EQ("AB\r\nABCD     ", typed.body());
  EXPECT_EQ(9, state.place.cell);
  EXPECT_EQ(13, typed.offset());
  EXPECT_EQ("2ます目に移動して上書きします.", edit("15.2").out);
  EXPECT_EQ(1, state.place.cell);
  EXPECT_EQ(5, typed.offset());
  EXPECT_EQ("AB\r\nABCD     ", typed.body());
  for (const char* first : {"15", "15.0", "15.1"}) {
    edit(first);
    EXPECT_EQ(0, state.place.cell) << first;
    EXPECT_EQ(4, typed.offset()) << first;
  }
}

TEST(EditCommand, InsertPutsABlankAtTheCellAndStandsOnIt) {
  Typed typed("AB\r\nABC");
  const Result inserted = edit("16.2");
  EXPECT_EQ(16, inserted.result);
  EXPECT_EQ("2ます目に移動して1文字挿入します.", inserted.out);
  EXPECT_EQ("AB\r\nA BC", typed.body());
  EXPECT_EQ(1, state.place.cell);
  EXPECT_EQ(5, typed.offset());
  edit("16.6");  // beyond the end: padded, nothing to move
  EXPECT_EQ("AB\r\nA BC ", typed.body());
  EXPECT_EQ(9, typed.offset());
}

TEST(EditCommand, DeleteAtACellClosesTheGapOrStopsAtTheEndOfTheLine) {
  Typed typed("AB\r\nABC");
  const Result deleted = edit("17.1");
  EXPECT_EQ(17, deleted.result);
  EXPECT_EQ("1ます目の1文字を削除します.", deleted.out);
  EXPECT_EQ("AB\r\nBC", typed.body());
  EXPECT_EQ(2, state.place.cell);
  EXPECT_EQ(6, typed.offset());
  const Result beyond = edit("17.10");
  EXPECT_EQ(17, beyond.result);
  EXPECT_EQ("3ます目の1文字を削除します.", beyond.out);
  EXPECT_EQ("AB\r\nBC", typed.body());
  EXPECT_EQ(6, typed.offset());
}

TEST(EditCommand, ACellBeforeTheLineIsRefusedAndNothingMoves) {
  Typed typed("AB\r\nABC");
  edit("15.2");
  for (const char* text : {"15.-3", "16.-1", "17.-2"}) {
    SCOPED_TRACE(text);
    const Result refused = edit(text);
    EXPECT_EQ(-1, refused.result);
    EXPECT_EQ("", refused.out);
    EXPECT_EQ("AB\r\nABC", typed.body());
    EXPECT_EQ(5, typed.offset());
    EXPECT_EQ(1, state.place.cell);
  }
}

TEST(EditCommand, EndOfFileEndsAnOverwriteAndUnknownNumbersStillGoThere) {
  Typed typed("AB\r\nABC");
  edit("15.1");
  const Result end = edit("18");
  EXPECT_EQ(18, end.result);
  EXPECT_EQ("(EOF)", end.out);
  EXPECT_EQ(7, typed.offset());
  EXPECT_EQ(3, state.place.cell);
  edit("15.1");
  EXPECT_EQ(-1, edit("19").result);
  EXPECT_EQ(7, typed.offset());
}

TEST(EditCommand, OffTheLastLineEveryCommandRefusesBeforeAnythingMoves) {
  Typed typed("AB\r\nCD\r\n");
  state.brailleFile.seek(BodyOffset);
  state.place.page = state.place.line = state.place.cell = 0;
  for (const char* text : {"11", "12", "13", "14", "15.2", "16", "17", "18"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(-1, edit(text).result);
    EXPECT_EQ(0, typed.offset());
  }
  EXPECT_EQ("AB\r\nCD\r\n", typed.body());
}

TEST(EditCommand, AnEndOfFileByteBeforeTheEndLeavesTheFileAlone) {
  // The literal is split because a hex escape takes every hex digit that follows; written as one
  // piece, C and D would become part of it.
  const std::string body = std::string("AB\x1A") + "CD";
  Typed typed(body);
  state.brailleFile.seek(state.brailleFile.length());
  for (const char* text : {"11", "12", "15.9", "17.1"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(-1, edit(text).result);
  }
  EXPECT_EQ(body, typed.body());
}
