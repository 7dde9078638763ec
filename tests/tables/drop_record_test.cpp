// tests/tables/drop_record_test.cpp - what is counted and shown of the dropped items.
#include "tables/drop_record.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/run_state.h"

namespace {

std::string examples() {
  std::string shown;
  for (int i = 0; i < state.conversion.dropReport.exampleCount; ++i) shown += std::string("|") + state.conversion.dropReport.examples[i];
  return shown;
}

// One character dropped by a translation of its own, taken into the report.
void recordDroppedCharacter(const char* bytes, std::size_t n) {
  LineDrops drops;
  noteDroppedCharacter(drops, bytes, n);
  recordLineDrops(drops);
}

}  // namespace

TEST(DropRecord, CountsEveryItemAndShowsTheFirstDistinctOnes) {
  state.conversion.dropReport.recording = true;
  state.conversion.dropReport.inputLine = 4;
  recordDroppedCharacter("\x8a\xbf", 2);  // a kanji
  state.conversion.dropReport.inputLine = 5;
  recordDroppedCharacter("\x8a\xbf", 2);  // the same again: counted, not shown again
  recordDroppedCharacter("\xa0", 1);      // no character of its own: shown by its byte
  recordDroppedCharacter("@", 1);
  recordDroppedCharacter("\x82\x0a", 2);  // a lead byte with no proper second byte
  recordDroppedGroup(0x1B);               // dots 1, 2, 4, 5
  recordDroppedGroup(0);
  EXPECT_EQ(7, state.conversion.dropReport.dropped);
  EXPECT_EQ(4, state.conversion.dropReport.firstDropLine);
  EXPECT_EQ("|\x8a\xbf|<A0>|@|<820A>|(1245)|(0)", examples());
  for (char c = 'a'; c <= 'z'; ++c) recordDroppedCharacter(&c, 1);
  EXPECT_EQ(DropReport::Examples, state.conversion.dropReport.exampleCount);  // the first few only
  EXPECT_EQ(33, state.conversion.dropReport.dropped);
}

TEST(DropRecord, ALineCutTwiceCountsOnceAndNothingCountsWithoutRecording) {
  state.conversion.dropReport.recording = true;
  state.conversion.dropReport.inputLine = 2;
  recordCutLine();
  recordCutLine();  // another pass cut the same line
  state.conversion.dropReport.inputLine = 7;
  recordCutLine();
  EXPECT_EQ(2, state.conversion.dropReport.cutLines);
  EXPECT_EQ(2, state.conversion.dropReport.firstCutLine);
  state.conversion.dropReport.recording = false;  // the editor
  recordCutLine();
  state.conversion.dropReport.inputLine = 9;
  recordCutLine();
  recordDroppedCharacter("\x8a\xbf", 2);
  EXPECT_EQ(2, state.conversion.dropReport.cutLines);
  EXPECT_EQ(0, state.conversion.dropReport.dropped);
}

// A line's drops are gathered apart and taken in at once: the report must come out as if
// each had been counted into it in turn, even when the line drops more distinct
// characters than the report shows and some of them are shown already.
TEST(DropRecord, ALinesDropsTakenAtOnceLeaveTheReportAsOneByOne) {
  state.conversion.dropReport.recording = true;
  state.conversion.dropReport.inputLine = 3;
  for (const char* c : {"a", "b", "c"}) recordDroppedCharacter(c, 1);
  LineDrops line;
  for (const char* c : {"b", "d", "d", "e", "f", "g", "h", "i", "j", "k", "l"}) noteDroppedCharacter(line, c, 1);
  EXPECT_EQ(11, line.count);
  state.conversion.dropReport.inputLine = 4;
  recordLineDrops(line);
  EXPECT_EQ(14, state.conversion.dropReport.dropped);
  EXPECT_EQ(3, state.conversion.dropReport.firstDropLine);
  EXPECT_EQ("|a|b|c|d|e|f|g|h", examples());
  state.conversion.dropReport.recording = false;
  recordLineDrops(line);
  EXPECT_EQ(14, state.conversion.dropReport.dropped);
}
