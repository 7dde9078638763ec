// tests/editor/input_loop_test.cpp - typed lines into cells, the echo and the end steps.
#include "editor/input_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/position.h"
#include "platform/console.h"
#include "support/files.h"
#include "support/sjis.h"

namespace {

// Feeds typed lines to runEditorLoop through a test console and compares both the echoed text and
// the bytes that land behind the header of a BASE file. Editor fills the global run state and
// opens the file, type() runs the loop until its input ends, and body() and pageCount() read the
// result back from disk. Tests that loop over several cases call resetRunState between them,
// because the state outlives each Editor.
constexpr char Cells[] =  // the dot patterns the cases type, and nothing for dot 2 alone
    "000000 　\n"
    "100000Aア\n"
    "110000Bイ\n"
    "100100Cウ\n";

const std::string PageLine = "                           #\r\n";
const std::string Filler = "  \r\n";

// An editor on a BASE file whose body is given, as the editor start leaves it.
struct Editor {
  explicit Editor(const std::string& body, bool input = true, int cells = 32, int lines = 22)
      : file(baseHeader(1, cells, lines) + body) {
    FixtureTable(state.cellTableFile, Cells);
    FixtureTable(state.han2numFile, "");
    FixtureTable(state.zen2numFile, "");
    FixtureTable(state.zen2zenFile, "");
    state.place.cellsPerLine = static_cast<std::int16_t>(cells);
    state.place.linesPerPage = static_cast<std::int16_t>(lines);
    state.editor.inputMode = input ? 1 : 0;
    if (input) {
      positionFromOffset(state.brailleFile.length());
    } else {
      state.brailleFile.seek(BodyOffset);
    }
  }
  std::string body() const { return file.contents().substr(BodyOffset); }
  std::string pageCount() const { return file.contents().substr(PageCountOffset, 4); }
  FixtureBrailleFile file;
};

// The Editor must exist before this call, since the loop takes its tables, layout and mode from
// the global state. The console is flushed before out is returned, so that the text is complete.
std::string type(const std::string& input) {
  std::string out;
  consoleUseForTest(input, &out);
  runEditorLoop();
  flushConsole();
  return out;
}

std::string repeat(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

}  // namespace

TEST(EditorLoop, CellsAndALineBreakAreWrittenAndEchoed) {
  Editor editor("");
  // The leading 1 is the number of the line being typed. The groups 1. and 12. become A and B, and
  // the slash becomes the line end, echoed as an arrow.
  EXPECT_EQ(sjis("1\nアイ↓\nPAGE=1\n"), type("1.12./\n"));
  EXPECT_EQ("AB\r\n", editor.body());
  EXPECT_EQ("0001", editor.pageCount());
}

TEST(EditorLoop, TheCellAfterAFullLineStartsTheNextOne) {
  Editor editor("");
  // The line holds 32 cells, so the 33rd forces a line end that was not typed, echoed as an arrow.
  // The end of input closes the second line without an arrow.
  EXPECT_EQ(sjis("1\n" + repeat("ア", 32) + "↓\nア\n\nPAGE=1\n"), type(repeat("1.", 33) + "\n"));
  EXPECT_EQ(std::string(32, 'A') + "\r\nA\r\n", editor.body());
}

TEST(EditorLoop, APageBreakFillsTheRestOfThePage) {
  Editor editor(repeat("A\r\n", 4));
  EXPECT_EQ(sjis("5\n改ページ\nPAGE=1\n"), type("*\n"));
  EXPECT_EQ(repeat("A\r\n", 4) + repeat(Filler, 18), editor.body());
  EXPECT_EQ(1, state.place.page);
}

TEST(EditorLoop, PageBreakAfterCellsPutsTheBlanksBehindThem) {
  Editor editor("", true, 32, 3);
  type("1.*1.\n");
  // The break fills the line already begun, so its two blanks follow the A; two more fillers
  // complete the three-line page and the second A opens page 2.
  EXPECT_EQ("A  \r\n" + repeat(Filler, 2) + "A\r\n", editor.body());
  EXPECT_EQ("0002", editor.pageCount());
}

TEST(EditorLoop, PageLinesComeFirstOnEveryPageAndAreNotEchoed) {
  Editor editor("", true, 32, 3);
  state.editor.pageLine = 1;
  EXPECT_EQ(sjis("1\nア↓\nア↓\nア\n\nPAGE=2\n"), type("1./1./1.\n"));
  EXPECT_EQ(PageLine + "A\r\nA\r\n" + PageLine + "A\r\n", editor.body());
}

TEST(EditorLoop, PageBreakWithPageLinesFillsFromLineOne) {
  Editor editor("", true, 32, 4);
  state.editor.pageLine = 1;
  type("*\n");
  EXPECT_EQ(PageLine + repeat(Filler, 3), editor.body());
}

TEST(EditorLoop, WrapOntoANewPageWritesItsPageLineFirst) {
  Editor editor(PageLine + "AA", true, 2, 2);
  state.editor.pageLine = 1;
  type("1.\n");
  EXPECT_EQ(PageLine + "AA\r\n" + PageLine + "A\r\n", editor.body());
}

// A layout made smaller under the place leaves it past the end of its page: the line
// break goes to the next page, behind its page line when page lines are on.
TEST(EditorLoop, ALineBreakPastTheEndOfThePageGoesToTheNextPage) {
  for (const bool pageLines : {false, true}) {
    SCOPED_TRACE(pageLines);
    Editor editor("", true, 32, 3);
    state.editor.pageLine = pageLines ? 1 : 0;
    state.place.line = 3;
    EXPECT_EQ(sjis("4\n↓\nPAGE=1\n"), type("/\n"));
    EXPECT_EQ((pageLines ? PageLine : "") + "\r\n", editor.body());
    EXPECT_EQ(1, state.place.page);
    EXPECT_EQ(pageLines ? 2 : 1, state.place.line);
    resetRunState();
  }
}

TEST(EditorLoop, LinesWithoutCells) {
  const struct {
    const char* input;
    const char* out;
    const char* body;
  } cases[] = {
      {"/\n", "1\n↓\nPAGE=1\n", "\r\n"},       // a bare line end
      {"   \n", "?\n1\nPAGE=1\n", ""},         // blanks only
      {"2.\n", "1\nPAGE=1\n", ""},             // a pattern the table lacks moves nothing
      {"2.1.\n", "1\nア\n\nPAGE=1\n", "A\r\n"},
      {"\n", "PAGE=1\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    // The reset has to come before the Editor, whose constructor writes the layout and the mode
    // into the same state.
    resetRunState();
    Editor editor("");
    EXPECT_EQ(sjis(c.out), type(c.input));
    EXPECT_EQ(c.body, editor.body());
  }
}

TEST(EditorLoop, SemicolonEndsTheInputUnlessItStandsInsideADotGroup) {
  Editor editor("");
  // In "1;" the semicolon closes the open group and the cell is stored. In "12.;1." the group is
  // already closed, so the semicolon ends the input and both later groups stay unread.
  const std::string out = type("1;\n12.;1.\n1.\n");
  EXPECT_EQ(sjis("1\nア\n1\nイ\n\nPAGE=1\n"), out);
  EXPECT_EQ("AB\r\n", editor.body());
}

TEST(EditorLoop, EndCommandEndsLikeASemicolon) {
  std::string outs[2], bodies[2];
  const char* enders[] = {";\n", "$99\n"};
  for (int i = 0; i < 2; ++i) {
    resetRunState();
    Editor editor("");
    // The group behind the ender must not arrive: a B in the body would show that reading went on.
    outs[i] = type(std::string("1.\n") + enders[i] + "12.\n");
    bodies[i] = editor.body();
  }
  EXPECT_EQ(sjis("1\nア\n1\n\n\nPAGE=1\n"), outs[0]);
  EXPECT_EQ(outs[0], outs[1]);
  EXPECT_EQ("A\r\n", bodies[0]);
  EXPECT_EQ(bodies[0], bodies[1]);
}

TEST(EditorLoop, TheLastLineIsClosedAtTheEndOfTheFileAfterAnOverwrite) {
  Editor editor("ABC");
  type("$15.2\n1.\n");  // overwrite the second cell, then stop inside the line
  // The line end goes behind the C at the end of the file, not at the place after the second cell,
  // where it would overwrite the C.
  EXPECT_EQ("AAC\r\n", editor.body());
}

TEST(EditorLoop, LayoutsWithoutRoomRefuseTheTokenInsteadOfLooping) {
  const struct {
    int cells, lines, pageLines;
    const char* input;
    const char* out;
  } cases[] = {
      {0, 22, 0, "1.\n", "1\n?\nPAGE=1\n"},
      {32, 0, 0, "/\n", "1\n?\nPAGE=1\n"},
      {32, 1, 1, "1./\n", "1\n?\n?\nPAGE=1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    resetRunState();
    Editor editor("", true, c.cells, c.lines);
    state.editor.pageLine = static_cast<std::int16_t>(c.pageLines);
    EXPECT_EQ(sjis(c.out), type(c.input));
    EXPECT_EQ("", editor.body());
  }
}

TEST(EditorLoop, BrowseModeWritesNothingAndLeavesThePageCount) {
  const std::string body = "ABC\r\n";
  const char* inputs[] = {"\t1.\n", "\n", "\x01" "1.\n", "12.\n", "+\n1.\n"};
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    resetRunState();
    Editor editor(body, false);
    const std::string out = type(input);
    EXPECT_EQ(body, editor.body());
    EXPECT_EQ(std::string::npos, out.find("PAGE="));
    EXPECT_EQ(0, state.editor.inputMode);
  }
}

TEST(EditorLoop, PlusLeavesInputModeForBrowseMode) {
  Editor editor("AB");
  EXPECT_EQ(std::string::npos, type("+\n1.\n").find("PAGE="));
  EXPECT_EQ("AB", editor.body());  // in browse mode the unfinished line stays as it was
  EXPECT_EQ(0, state.editor.inputMode);
}

TEST(EditorLoop, SemicolonInBrowseModeEndsWithoutTouchingTheFile) {
  Editor editor("ABC\r\n", false);
  // Had reading gone on, $24 would have switched to input mode and the next line would have been
  // written.
  EXPECT_EQ("1\n", type(";\n$24\n1.\n"));
  EXPECT_EQ("ABC\r\n", editor.body());
}

TEST(EditorLoop, ALineLongerThanWorkLineIsTakenInPieces) {
  Editor editor("");
  // 400 groups of 3 bytes make 1200 bytes. The first 1023 hold exactly 341 groups, so no group is
  // cut and no question mark appears.
  const std::string out = type(repeat("12.", 400));  // 1023 bytes end on a "."
  EXPECT_EQ(std::string::npos, out.find('?'));
  // 400 cells give 12 full lines of 32 and a last one of 16.
  EXPECT_EQ(repeat(std::string(32, 'B') + "\r\n", 400 / 32) + std::string(400 % 32, 'B') + "\r\n", editor.body());
}
