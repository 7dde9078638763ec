// tactiko-edit on a pseudo-terminal, read through libvterm: what the screen shows and
// where the cursor stands after keys, and what reaches the disk.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <string>

#include "edit/base_files.h"
#include "support/sandbox.h"
#include "support/screen_session.h"
#include "support/sjis.h"

namespace {

using namespace keys;

using namespace edit_test;

class EditScreen : public ::testing::Test {
 protected:
  Sandbox box{Sandbox::Data::Shipped};

  std::unique_ptr<ScreenSession> start(const std::string& file, int rows = 40, int cols = 80,
                                       const std::vector<std::string>& env = {}) {
    auto s = std::make_unique<ScreenSession>(TACTIKO_EDIT_EXE, box.dir(), std::vector<std::string>{file}, env, rows, cols);
    EXPECT_TRUE(s->waitForText(file)) << s->text();
    s->settle(100);
    return s;
  }

  // A chord: its keys at once, then the chord window has passed.
  static void chord(ScreenSession& s, const std::string& keys) { s.type(keys, 150); }

  static void quitWithout(ScreenSession& s) {
    s.type(ctrl('q'));
    if (s.text().find("(y/n/c)") != std::string::npos) s.type("n");
    EXPECT_EQ(0, s.finish());
  }
};

TEST_F(EditScreen, ANewFileStartsOnItsFirstCellAndChordsGoInThere) {
  auto s = start("new.bse");
  EXPECT_NE(std::string::npos, s->row(0).find("1/1")) << s->row(0);
  EXPECT_EQ(FirstLineRow, s->cursorRow());
  EXPECT_EQ(cellCol(0), s->cursorCol());
  chord(*s, "f");   // dot 1: ア
  chord(*s, "fd");  // dots 1 2: イ
  EXPECT_EQ("⠁", s->cell(FirstLineRow, cellCol(0)));
  EXPECT_EQ("⠃", s->cell(FirstLineRow, cellCol(1)));
  EXPECT_EQ("ア", s->cell(FirstLineRow + 1, cellCol(0)));
  EXPECT_EQ("イ", s->cell(FirstLineRow + 1, cellCol(1)));
  EXPECT_EQ(cellCol(2), s->cursorCol());
  EXPECT_NE(std::string::npos, s->row(0).find("*")) << "modified mark: " << s->row(0);
  quitWithout(*s);
}

TEST_F(EditScreen, WhereTheTerminalReportsReleasesAChordEndsWhenItsKeysAreUp) {
  auto s = std::make_unique<ScreenSession>(TACTIKO_EDIT_EXE, box.dir(), std::vector<std::string>{"new.bse"});
  s->reportKeyReleases();
  ASSERT_TRUE(s->waitForText("new.bse")) << s->text();
  s->settle(100);
  // F, then D long after the chord window, then both released: one cell of dots 1 and 2.
  s->type("\x1b[102u", 200);
  s->type("\x1b[100u", 200);
  EXPECT_EQ("", s->cell(FirstLineRow + 1, cellCol(0))) << "nothing before the release";
  s->type("\x1b[102;1:3u\x1b[100;1:3u");
  EXPECT_EQ("イ", s->cell(FirstLineRow + 1, cellCol(0)));
  EXPECT_EQ("", s->cell(FirstLineRow + 1, cellCol(1)));
  s->type("\x1b[115;5u");  // Ctrl-S as the protocol reports it
  EXPECT_NE(std::string::npos, s->row(s->rows() - 1).find("保存しました.")) << s->text();
  s->type("\x1b[113;5u");
  EXPECT_EQ(0, s->finish());
}

TEST_F(EditScreen, F1ListsEveryKeyAndAnyKeyGoesBack) {
  auto s = start("new.bse");
  s->type(F1);
  for (const char* text : {"Ctrl-S", "保存する", "Ctrl-G", "F D S J K L Space", "Ctrl-Z", "F5"}) {
    EXPECT_NE(std::string::npos, s->text().find(text)) << text << "\n" << s->text();
  }
  s->type(Down);
  EXPECT_EQ(std::string::npos, s->text().find("保存する")) << s->text();
  EXPECT_EQ(FirstLineRow, s->cursorRow());
  quitWithout(*s);
}

TEST_F(EditScreen, AShiftJisConsoleGetsTheReadingsInShiftJis) {
  box.write("book.bse", baseFile(32, 4, {"KA"}));
  auto s = std::make_unique<ScreenSession>(TACTIKO_EDIT_EXE, box.dir(), std::vector<std::string>{"book.bse"},
                                           std::vector<std::string>{"TACTIKO_CONSOLE=sjis"});
  ASSERT_TRUE(s->waitForText("book.bse")) << s->text();
  s->settle(100);
  // libvterm reads UTF-8: the Shift-JIS readings are checked in the bytes written.
  EXPECT_NE(std::string::npos, s->output().find(sjis("ナ")));
  EXPECT_NE(std::string::npos, s->output().find(sjis("ア")));
  EXPECT_EQ(std::string::npos, s->output().find("\xe2\xa0")) << "no braille pattern";
  EXPECT_EQ(std::string::npos, s->output().find("ナ")) << "no UTF-8";
  s->type(F5);
  EXPECT_NE(std::string::npos, s->output().find(sjis("UTF-8 の端末が要ります")));
  s->type(ctrl('q'));
  EXPECT_EQ(0, s->finish());
}

TEST_F(EditScreen, ArrowsHomeEndAndPagesMoveTheCursorAcrossLinesAndPages) {
  // Three pages of four lines: "AB", "ABC", ...
  std::vector<std::string> body;
  for (int i = 0; i < 12; ++i) body.push_back(std::string(static_cast<std::size_t>(2 + i % 3), 'A'));
  box.write("book.bse", baseFile(32, 4, body));
  auto s = start("book.bse");
  s->type(Right);
  EXPECT_EQ(cellCol(1), s->cursorCol());
  s->type(End);
  EXPECT_EQ(cellCol(2), s->cursorCol());
  s->type(Right);  // past the end: the next line's start
  EXPECT_EQ(FirstLineRow + 2, s->cursorRow());
  EXPECT_EQ(cellCol(0), s->cursorCol());
  s->type(Left);  // back to the end of the line above
  EXPECT_EQ(FirstLineRow, s->cursorRow());
  EXPECT_EQ(cellCol(2), s->cursorCol());
  s->type(std::string(Down) + Down + Down + Down);  // line 4 of page 1 to line 1 of page 2
  EXPECT_NE(std::string::npos, s->row(0).find("2/3")) << s->row(0);
  EXPECT_EQ(FirstLineRow, s->cursorRow());
  s->type(Home);
  EXPECT_EQ(cellCol(0), s->cursorCol());
  s->type(PgDn);
  EXPECT_NE(std::string::npos, s->row(0).find("3/3")) << s->row(0);
  s->type(PgUp);
  s->type(PgUp);
  EXPECT_NE(std::string::npos, s->row(0).find("1/3")) << s->row(0);
  s->type(CtrlEnd);
  EXPECT_NE(std::string::npos, s->row(0).find("3/3")) << s->row(0);
  EXPECT_EQ(FirstLineRow + 2 * 3, s->cursorRow());
  EXPECT_EQ(cellCol(4), s->cursorCol());  // behind the last of the line's four cells
  s->type(CtrlHome);
  EXPECT_NE(std::string::npos, s->row(0).find("1/3")) << s->row(0);
  EXPECT_EQ(FirstLineRow, s->cursorRow());
  EXPECT_EQ(cellCol(0), s->cursorCol());
  quitWithout(*s);
}

TEST_F(EditScreen, GoToPageAsksForItsNumberAndCtrlCCancels) {
  std::vector<std::string> body(12, "AB");
  body[8] = "K";  // the first line of page 3
  box.write("book.bse", baseFile(32, 4, body));
  auto s = start("book.bse");
  s->type(ctrl('g'));
  EXPECT_NE(std::string::npos, s->row(s->rows() - 1).find("ページ:")) << s->text();
  s->type("3");
  EXPECT_EQ(s->rows() - 1, s->cursorRow()) << "the cursor stands in the prompt";
  s->type(Enter);
  EXPECT_NE(std::string::npos, s->row(0).find("3/3")) << s->row(0);
  EXPECT_EQ("ナ", s->cell(FirstLineRow + 1, cellCol(0)));
  s->type(ctrl('g'));
  s->type("1");
  s->type(ctrl('c'));
  EXPECT_NE(std::string::npos, s->row(0).find("3/3")) << "cancelled: " << s->row(0);
  s->type(ctrl('g'));
  s->type("9");
  s->type(Enter);
  EXPECT_NE(std::string::npos, s->row(s->rows() - 1).find("9")) << s->text();
  EXPECT_NE(std::string::npos, s->row(0).find("3/3")) << s->row(0);
  quitWithout(*s);
}

TEST_F(EditScreen, TheTextPromptTranslatesKanaIntoCellsAtTheCursorAsOneStep) {
  box.write("book.bse", baseFile(32, 4, {"KK"}));
  auto s = start("book.bse");
  s->type(Right);
  s->type(F2);
  s->type("アイ");
  s->type(Enter);
  EXPECT_EQ("ナ", s->cell(FirstLineRow + 1, cellCol(0)));
  EXPECT_EQ("ア", s->cell(FirstLineRow + 1, cellCol(1)));
  EXPECT_EQ("イ", s->cell(FirstLineRow + 1, cellCol(2)));
  EXPECT_EQ("ナ", s->cell(FirstLineRow + 1, cellCol(3)));
  EXPECT_EQ(cellCol(3), s->cursorCol());
  s->type(ctrl('z'));  // the whole insertion at once
  EXPECT_EQ("ナ", s->cell(FirstLineRow + 1, cellCol(1)));
  EXPECT_EQ("", s->cell(FirstLineRow + 1, cellCol(2)));
  quitWithout(*s);
}

TEST_F(EditScreen, InsertTogglesBetweenInsertingAndTypingOver) {
  box.write("book.bse", baseFile(32, 4, {"KK"}));
  auto s = start("book.bse");
  chord(*s, "f");  // inserted before the first cell
  EXPECT_EQ("ア", s->cell(FirstLineRow + 1, cellCol(0)));
  EXPECT_EQ("ナ", s->cell(FirstLineRow + 1, cellCol(1)));
  EXPECT_EQ("ナ", s->cell(FirstLineRow + 1, cellCol(2)));
  s->type(Insert);
  EXPECT_NE(std::string::npos, s->row(0).find("上書き")) << s->row(0);
  chord(*s, "fd");  // over the second cell
  EXPECT_EQ("ア", s->cell(FirstLineRow + 1, cellCol(0)));
  EXPECT_EQ("イ", s->cell(FirstLineRow + 1, cellCol(1)));
  EXPECT_EQ("ナ", s->cell(FirstLineRow + 1, cellCol(2)));
  EXPECT_EQ("", s->cell(FirstLineRow + 1, cellCol(3)));
  quitWithout(*s);
}

TEST_F(EditScreen, EnterSplitsALineDeleteAndBackspaceJoinLines) {
  box.write("book.bse", baseFile(32, 4, {"KAK", "B"}));
  auto s = start("book.bse");
  s->type(Right);
  s->type(Enter);
  EXPECT_EQ("ナ", s->cell(FirstLineRow + 1, cellCol(0)));
  EXPECT_EQ("", s->cell(FirstLineRow + 1, cellCol(1)));
  EXPECT_EQ("ア", s->cell(FirstLineRow + 3, cellCol(0)));
  EXPECT_EQ("イ", s->cell(FirstLineRow + 5, cellCol(0)));
  EXPECT_EQ(FirstLineRow + 2, s->cursorRow());
  EXPECT_EQ(cellCol(0), s->cursorCol());
  s->type(Backspace);  // at a line's start: joins the line above
  EXPECT_EQ("ア", s->cell(FirstLineRow + 1, cellCol(1)));
  EXPECT_EQ(FirstLineRow, s->cursorRow());
  EXPECT_EQ(cellCol(1), s->cursorCol());
  s->type(End);
  s->type(Delete);  // at a line's end: joins the next line
  EXPECT_EQ("イ", s->cell(FirstLineRow + 1, cellCol(3)));
  EXPECT_EQ("", s->cell(FirstLineRow + 3, cellCol(0)));
  s->type(Home);
  s->type(Delete);
  EXPECT_EQ("ア", s->cell(FirstLineRow + 1, cellCol(0)));
  quitWithout(*s);
}

TEST_F(EditScreen, CtrlKCutsLinesAndCtrlUPastesThemBeforeTheCursorsLine) {
  box.write("book.bse", baseFile(32, 6, {"A", "B", "K", "L"}));
  auto s = start("book.bse");
  s->type(ctrl('k'));
  s->type(ctrl('k'));  // two cuts in a row: both lines in the clip
  EXPECT_EQ("ナ", s->cell(FirstLineRow + 1, cellCol(0)));
  EXPECT_EQ("ニ", s->cell(FirstLineRow + 3, cellCol(0)));
  s->type(Down);
  s->type(ctrl('u'));
  EXPECT_EQ("ナ", s->cell(FirstLineRow + 1, cellCol(0)));
  EXPECT_EQ("ア", s->cell(FirstLineRow + 3, cellCol(0)));
  EXPECT_EQ("イ", s->cell(FirstLineRow + 5, cellCol(0)));
  EXPECT_EQ("ニ", s->cell(FirstLineRow + 7, cellCol(0)));
  EXPECT_EQ(FirstLineRow + 6, s->cursorRow()) << "the cursor stays on its line";
  quitWithout(*s);
}

TEST_F(EditScreen, UndoAndRedoStepThroughEveryChange) {
  box.write("book.bse", baseFile(32, 4, {"K"}));
  auto s = start("book.bse");
  chord(*s, "f");
  chord(*s, "fd");
  s->type(Enter);
  s->type(ctrl('z'));
  EXPECT_EQ("", s->cell(FirstLineRow + 3, cellCol(0))) << "the split undone";
  EXPECT_EQ("ナ", s->cell(FirstLineRow + 1, cellCol(2)));
  s->type(ctrl('z'));
  s->type(ctrl('z'));
  EXPECT_EQ("ナ", s->cell(FirstLineRow + 1, cellCol(0)));
  EXPECT_EQ(cellCol(0), s->cursorCol());
  s->type(ctrl('z'));  // nothing left
  EXPECT_NE(std::string::npos, s->row(s->rows() - 1).find("元に戻す変更はありません")) << s->text();
  s->type(ctrl('y'));
  s->type(ctrl('y'));
  s->type(ctrl('y'));
  EXPECT_EQ("ア", s->cell(FirstLineRow + 1, cellCol(0)));
  EXPECT_EQ("イ", s->cell(FirstLineRow + 1, cellCol(1)));
  EXPECT_EQ("ナ", s->cell(FirstLineRow + 3, cellCol(0)));
  EXPECT_EQ(FirstLineRow + 2, s->cursorRow());
  quitWithout(*s);
}

TEST_F(EditScreen, F5CyclesTheThreeViewsAndTheViewIsRememberedForTheNextSession) {
  box.write("book.bse", baseFile(32, 4, {"AB", "K"}));
  {
    auto s = start("book.bse");
    EXPECT_EQ("⠁", s->cell(FirstLineRow, cellCol(0)));  // both: patterns, readings under them
    EXPECT_EQ("ア", s->cell(FirstLineRow + 1, cellCol(0)));
    EXPECT_EQ("⠅", s->cell(FirstLineRow + 2, cellCol(0)));
    s->type(F5);  // dots: one row a line
    EXPECT_EQ("⠁", s->cell(FirstLineRow, cellCol(0)));
    EXPECT_EQ("⠅", s->cell(FirstLineRow + 1, cellCol(0)));
    s->type(F5);  // kana: readings only
    EXPECT_EQ("ア", s->cell(FirstLineRow, cellCol(0)));
    EXPECT_EQ("ナ", s->cell(FirstLineRow + 1, cellCol(0)));
    EXPECT_EQ(FirstLineRow, s->cursorRow());
    quitWithout(*s);
  }
  auto s = start("book.bse");
  EXPECT_EQ("ア", s->cell(FirstLineRow, cellCol(0))) << "kana again: " << s->text();
  s->type(F5);
  EXPECT_EQ("⠁", s->cell(FirstLineRow, cellCol(0)));
  EXPECT_EQ("ア", s->cell(FirstLineRow + 1, cellCol(0)));
  quitWithout(*s);
}

}  // namespace
