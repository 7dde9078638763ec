// tests/editor/info_commands_test.cpp - position, name, size, time, lines and mode reports.
#include "editor/info_commands.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "editor/edit_commands.h"
#include "frame/bounded.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/position.h"
#include "platform/console.h"
#include "support/files.h"
#include "support/sjis.h"

namespace {

// Runs infoCommand on small BASE files in browse or input mode and compares the returned number,
// the printed text and where the stream stands afterwards. Edited loads the tables, opens the file
// and sets the mode, and info captures one call. A refused command returns -1 and prints nothing.
// Many tests call a command once for its number and again for its text, so they also rely on a
// repeated call giving the same answer.
constexpr char Cells[] =
    "000000 　\n"
    "100000Aア\n"
    "110000Bイ\n"
    "100100Cウ\n"
    "001111#＃\n";

struct Report {
  int result;
  std::string out;
};

Report info(int n) {
  std::string out;
  consoleUseForTest("", &out);
  const int result = infoCommand(static_cast<std::int16_t>(n));
  flushConsole();
  return {result, utf8(out)};
}

// A BASE file open as the editor has it: in browse mode at the first page, or in input
// mode at the end.
struct Edited {
  explicit Edited(const std::string& body, bool input) : file(baseHeader() + body) {
    FixtureTable(state.cellTableFile, Cells);
    FixtureTable(state.zen2zenFile, "イ=キ\n");
    copyBounded(state.brailleFileName, file.path().c_str());
    state.editor.inputMode = input ? 1 : 0;
    if (input) positionFromOffset(state.brailleFile.length());
    else state.brailleFile.seek(BodyOffset);
  }
  FixtureBrailleFile file;
};

}  // namespace

TEST(InfoCommand, HeaderOnlyFile) {
  Edited edited("", false);
  EXPECT_EQ(1, info(1).result);
  EXPECT_EQ("Page=1 Line=1 Cell=1", info(1).out);
  EXPECT_EQ("ファイルサイズは 514 バイトです.ファイルの最終位置は1ページ1行1桁です.", info(3).out);
  // With no body the first page is also the end of the file, so 6 answers even in browse mode,
  // with the offset and an empty line.
  EXPECT_EQ("514\n", info(6).out);
  EXPECT_EQ(6, info(6).result);
  EXPECT_EQ("閲覧モードです.", info(8).out);
}

TEST(InfoCommand, SizeReportsTheEndAndLeavesThePositionAsItWas) {
  Edited edited("AB\r\nABC\r\n", false);
  EXPECT_EQ("ファイルサイズは 523 バイトです.ファイルの最終位置は1ページ3行1桁です.", info(3).out);
  EXPECT_EQ(BodyOffset, state.brailleFile.tell());
  EXPECT_EQ(0, state.place.line);
}

TEST(InfoCommand, CurrentLineInBrowseModeAndLastLinesInInputMode) {
  {
    Edited edited("AB\r\nC\r\n", false);
    EXPECT_EQ("514\nアイ", info(5).out);
    EXPECT_EQ("514\nアキ", info(7).out);  // through the substitution table
    EXPECT_EQ(-1, info(6).result);         // not at the end of the file
    EXPECT_EQ("", info(6).out);
    EXPECT_EQ(BodyOffset, state.brailleFile.tell());
  }
  // The inner block has closed the first file by now; the reset clears its position before the
  // second one opens.
  resetRunState();
  Edited edited("AB\r\nCA", true);
  // The number is the stream offset, not the start of the line: 514 + 4 + 2 = 520, while the text
  // begins at 518.
  EXPECT_EQ("520\nウア", info(5).out);  // the unfinished line
  EXPECT_EQ("520\nアイ", info(6).out);  // the line before it
  EXPECT_EQ(520, state.brailleFile.tell());
  EXPECT_EQ("入力モードです.", info(8).out);
}

TEST(InfoCommand, LinesAreRenderedFromFreshModes) {
  // After a rendered "#" (number mode on) the next line's A is a kana again, for the
  // current line (5, 7) and the last finished line (6).
  Edited edited("#\r\nA\r\n", true);
  state.place.cell = 0;
  const struct {
    int command;
    long at;
    const char* out;
  } cases[] = {{5, BodyOffset + 3, "517\nア"}, {7, BodyOffset + 3, "517\nア"}, {6, BodyOffset + 6, "520\nア"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    state.brailleFile.seek(BodyOffset);
    ASSERT_EQ("514\n＃", info(5).out);
    ASSERT_EQ(1, state.render.numberMode);
    state.brailleFile.seek(c.at);
    EXPECT_EQ(c.out, info(c.command).out);
  }
}

TEST(InfoCommand, InsideTheHeaderTheLineCommandsRefuse) {
  Edited edited("AB\r\n", false);
  // Offset 100 lies before BodyOffset, so there is no text line to show.
  state.brailleFile.seek(100);
  EXPECT_EQ(-1, info(5).result);
  EXPECT_EQ(-1, info(7).result);
  EXPECT_EQ("", info(7).out);
  EXPECT_EQ(-1, info(9).result);
}

TEST(InfoCommand, PositionAfterAnOverwriteMoveReadsTheLineToItsEnd) {
  Edited edited("AB\r\nABCD", true);
  std::string out;
  // editCommand prints too and is called here without the info helper, so it needs an output
  // buffer of its own.
  consoleUseForTest("", &out);
  ASSERT_EQ(15, editCommand(15, 2));
  // The move left the cursor on cell 2, but the report counts on through all four cells and gives
  // 5. In input mode this command therefore moves the stream.
  EXPECT_EQ("Page=1 Line=2 Cell=5", info(1).out);
  EXPECT_EQ(state.brailleFile.length(), state.brailleFile.tell());
}

TEST(InfoCommand, FileTimeOrRefusalWhenItCannotBeRead) {
  Edited edited("", true);
  const Report time = info(4);
  EXPECT_EQ(4, time.result);
  // The day has two digits, so the fifth must appear as 05, and the text brings its own line end.
  // Seconds may reach 60 for a leap second.
  EXPECT_TRUE(std::regex_match(time.out, std::regex("(Sun|Mon|Tue|Wed|Thu|Fri|Sat) "
                                                    "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                                    "[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}\n")))
      << time.out;
  // Only the stored name changes while the file stays open, so the time must be looked up by name.
  copyBounded(state.brailleFileName, "/nonexistent/NO.BSE");
  EXPECT_EQ(-1, info(4).result);
  EXPECT_EQ("", info(4).out);
}

TEST(InfoCommand, NameIsTheEditedFile) {
  Edited edited("", true);
  // The name is held as Shift_JIS bytes. No such file has to exist, since the command only prints
  // the stored name.
  copyBounded(state.brailleFileName, sjis("本.BSE").c_str());
  EXPECT_EQ("編集中のファイル名は 本.BSE です.", info(2).out);
}
