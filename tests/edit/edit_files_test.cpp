// tactiko-edit and the disk: saves, the journal, the lock, a resize and what bad input
// gets, on a pseudo-terminal read through libvterm.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/live_editor.h"
#include "support/pty_session.h"
#include "edit/base_files.h"
#include "support/sandbox.h"
#include "support/screen_session.h"
#include "support/sjis.h"

namespace {

using namespace keys;

using namespace edit_test;

class EditFiles : public ::testing::Test {
 protected:
  Sandbox box{Sandbox::Data::Shipped};

  std::unique_ptr<ScreenSession> launch(const std::string& file, int rows = 40, int cols = 80) {
    return std::make_unique<ScreenSession>(TACTIKO_EDIT_EXE, box.dir(), std::vector<std::string>{file},
                                           std::vector<std::string>{}, rows, cols);
  }
  std::unique_ptr<ScreenSession> start(const std::string& file, int rows = 40, int cols = 80) {
    auto s = launch(file, rows, cols);
    EXPECT_TRUE(s->waitForText(file)) << s->text();
    s->settle(100);
    return s;
  }
  static void chord(ScreenSession& s, const std::string& keys) { s.type(keys, 150); }
  std::string journal(const std::string& file) const { return "." + file + ".journal"; }
};

TEST_F(EditFiles, ASaveWritesTheBytesTactikoWritesForTheSameCells) {
  // /N of "ア イ / イ ア" as dot groups: two lines, the last without its line end.
  box.write("in.txt", "1.12/12.1\r\n");
  ASSERT_EQ(0, box.run({"/N", "in.txt", "expected.bse"}).status);
  auto s = start("typed.bse");
  chord(*s, "f");
  chord(*s, "fd");
  s->type(Enter);
  chord(*s, "fd");
  chord(*s, "f");
  s->type(ctrl('s'));
  EXPECT_NE(std::string::npos, s->row(s->rows() - 1).find("保存しました.")) << s->text();
  EXPECT_EQ(std::string::npos, s->row(0).find("*")) << s->row(0);
  EXPECT_EQ(box.read("expected.bse"), box.read("typed.bse"));
  s->type(ctrl('q'));
  EXPECT_EQ(0, s->finish());
  EXPECT_FALSE(box.exists(journal("typed.bse"))) << "nothing left to restore";
}

TEST_F(EditFiles, ASaveKeepsPermissionsPageLinesAndCountsThePagesTheTextFlowedInto) {
  // Numbered page lines, four lines a page: three text lines fill page 1.
  const std::string page1 = std::string(30, ' ') + "#A";
  box.write("book.bse", baseFile(32, 4, {page1, "A", "B", "K"}));
  ::chmod(box.path("book.bse").c_str(), 0640);
  auto s = start("book.bse");
  s->type(std::string(End) + Enter);  // a new line behind the first: "K" goes to page 2
  chord(*s, "fd");
  EXPECT_NE(std::string::npos, s->row(0).find("1/2")) << s->row(0);
  s->type(ctrl('s'));
  const std::string page2 = std::string(30, ' ') + "#B";
  EXPECT_EQ(header(32, 4, 2) + page1 + "\r\nA\r\nB\r\nB\r\n" + page2 + "\r\nK\r\n", box.read("book.bse"));
  struct stat info{};
  ::stat(box.path("book.bse").c_str(), &info);
  EXPECT_EQ(0640u, info.st_mode & 0777u);
  s->type(ctrl('q'));
  EXPECT_EQ(0, s->finish());
}

TEST_F(EditFiles, ASaveThatCannotBeWrittenSaysWhyAndKeepsTheEdits) {
  std::filesystem::create_directory(box.path("sub"));
  box.write("sub/book.bse", baseFile(32, 4, {"K"}));
  auto s = launch("sub/book.bse");
  ASSERT_TRUE(s->waitForText("book.bse")) << s->text();
  s->settle(100);
  chord(*s, "f");
  std::filesystem::rename(box.path("sub"), box.path("gone"));  // the file's directory is no more there
  s->type(ctrl('s'));
  EXPECT_NE(std::string::npos, s->row(s->rows() - 1).find("保存できませんでした")) << s->text();
  EXPECT_NE(std::string::npos, s->row(0).find("*")) << "still modified: " << s->row(0);
  std::filesystem::rename(box.path("gone"), box.path("sub"));
  s->type(ctrl('s'));
  EXPECT_NE(std::string::npos, s->row(s->rows() - 1).find("保存しました.")) << s->text();
  EXPECT_EQ(baseFile(32, 4, {"AK"}), box.read("sub/book.bse"));
  s->type(ctrl('q'));
  EXPECT_EQ(0, s->finish());
}

TEST_F(EditFiles, QuittingWithUnsavedChangesAsksAndCGoesOnEditing) {
  box.write("book.bse", baseFile(32, 4, {"K"}));
  const std::string before = box.read("book.bse");
  auto s = start("book.bse");
  chord(*s, "f");
  s->type(ctrl('q'));
  EXPECT_NE(std::string::npos, s->row(s->rows() - 1).find("変更を保存しますか (y/n/c):")) << s->text();
  s->type("c");
  EXPECT_TRUE(s->running());
  EXPECT_EQ("ア", s->cell(FirstLineRow + 1, cellCol(0)));
  s->type(ctrl('q'));
  s->type("y");
  EXPECT_EQ(0, s->finish());
  EXPECT_EQ(baseFile(32, 4, {"AK"}), box.read("book.bse"));
  EXPECT_NE(before, box.read("book.bse"));
}

TEST_F(EditFiles, TheJournalSurvivesAKillAndItsChangesAreRestoredOnlyWhenAsked) {
  box.write("book.bse", baseFile(32, 4, {"K", "L"}));
  const std::string original = box.read("book.bse");
  {
    auto s = start("book.bse");
    chord(*s, "f");
    s->type(Enter);
    chord(*s, "fd");
    s->settle(1200);  // the journal reaches the disk within a second
    s->sendSignal(SIGKILL);
    s->finish();
  }
  EXPECT_EQ(original, box.read("book.bse")) << "nothing written before a save";
  ASSERT_TRUE(box.exists(journal("book.bse")));
  {
    auto s = start("book.bse");
    EXPECT_NE(std::string::npos, s->text().find("前回の編集が保存されていません. 復元しますか (y/n):")) << s->text();
    s->type("y");
    EXPECT_EQ("ア", s->cell(FirstLineRow + 1, cellCol(0)));
    EXPECT_EQ("イ", s->cell(FirstLineRow + 3, cellCol(0)));
    EXPECT_EQ("ナ", s->cell(FirstLineRow + 3, cellCol(1)));
    EXPECT_EQ(original, box.read("book.bse")) << "a restore writes nothing until saved";
    s->sendSignal(SIGKILL);  // killed again: the restored changes are still journalled
    s->finish();
  }
  {
    auto s = start("book.bse");
    ASSERT_NE(std::string::npos, s->text().find("復元しますか")) << s->text();
    s->type("n");  // not restored: the journal is moved aside, never deleted
    EXPECT_EQ("ナ", s->cell(FirstLineRow + 1, cellCol(0)));
    EXPECT_NE(std::string::npos, s->row(s->rows() - 1).find(journal("book.bse") + ".1")) << s->text();
    s->type(ctrl('q'));
    EXPECT_EQ(0, s->finish());
  }
  EXPECT_TRUE(box.exists(journal("book.bse") + ".1"));
  EXPECT_EQ(original, box.read("book.bse"));
}

TEST_F(EditFiles, SigtermAndSighupKeepTheJournalAndLeaveTheTerminalAsFound) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    box.write("book.bse", baseFile(32, 4, {"K"}));
    std::filesystem::remove(box.path(journal("book.bse")));
    auto s = start("book.bse");
    chord(*s, "f");
    s->sendSignal(sig);
    EXPECT_EQ(128 + sig, s->finish());
    EXPECT_TRUE(sameAttributes(s->attributesAtStart(), s->attributesNow()));
    EXPECT_NE(std::string::npos, box.read(journal("book.bse")).find("\nS 0 1 1\nL2 AK\n"));
  }
}

TEST_F(EditFiles, ADamagedJournalIsSetAsideWithAMessageAndTheFileOpens) {
  box.write("book.bse", baseFile(32, 4, {"K"}));
  box.write(journal("book.bse"), "TACTIKO-EDIT JOURNAL 1\nFILE 0 0.0\nS 0 1 1\nL2 AK\nE 1\nS 9 9 9\nE 2\n");
  auto s = start("book.bse");
  EXPECT_NE(std::string::npos, s->row(s->rows() - 1).find("壊れています")) << s->text();
  EXPECT_EQ("ナ", s->cell(FirstLineRow + 1, cellCol(0)));
  EXPECT_TRUE(box.exists(journal("book.bse") + ".1"));
  s->type(ctrl('q'));
  EXPECT_EQ(0, s->finish());
}

TEST_F(EditFiles, AFileTactikoEditsIsRefusedAndTactikoRefusesAFileTheEditorHolds) {
  box.write("book.bse", baseFile(32, 4, {"K"}));
  const std::string original = box.read("book.bse");
  {
    LiveEditor tactiko(box, "book.bse");
    ASSERT_TRUE(tactiko.waitsAfter("現在地は1ページ 1行 1桁です.\n")) << tactiko.screen();
    auto s = launch("book.bse");
    EXPECT_EQ(1, s->finish());
    EXPECT_NE(std::string::npos, s->text().find("ほかのプロセスが編集中のファイルです. (book.bse)")) << s->text();
    EXPECT_TRUE(sameAttributes(s->attributesAtStart(), s->attributesNow()));
    tactiko.finish();
  }
  EXPECT_EQ(original, box.read("book.bse"));
  auto s = start("book.bse");
  const RunResult second = box.run({"book.bse"}, "1.\n");
  EXPECT_EQ(1, second.status);
  EXPECT_NE(std::string::npos, second.out.find(sjis("ほかのプロセスが編集中のファイルです. (book.bse)\n")));
  const RunResult conversion = box.run({"/N", "in.txt", "book.bse"});
  EXPECT_EQ(1, conversion.status);
  chord(*s, "f");
  s->type(ctrl('s'));  // the lock goes on in the file the save put in place
  const RunResult third = box.run({"book.bse"}, "1.\n");
  EXPECT_EQ(1, third.status);
  s->type(ctrl('q'));
  EXPECT_EQ(0, s->finish());
  EXPECT_EQ(baseFile(32, 4, {"AK"}), box.read("book.bse"));
}

TEST_F(EditFiles, AResizeRedrawsAndATerminalTooSmallSaysWhatItNeeds) {
  std::vector<std::string> body(8, "AB");
  body[7] = "KL";
  box.write("book.bse", baseFile(32, 8, body));
  auto s = start("book.bse", 40, 80);
  s->type(CtrlEnd);
  EXPECT_EQ(FirstLineRow + 14, s->cursorRow());
  s->resize(10, 50);
  ASSERT_TRUE(s->waitForText("画面が小さすぎます")) << s->text();
  EXPECT_NE(std::string::npos, s->text().find("67桁 18行")) << s->text();
  // What fits is shown, scrolled so that the cursor's line is there.
  EXPECT_EQ("ナ", s->cell(s->cursorRow() + 1, cellCol(0)));
  EXPECT_LT(s->cursorRow(), 9);
  for (const auto& [rows, cols] : {std::pair{3, 10}, std::pair{1, 1}, std::pair{2, 70}}) {
    s->resize(rows, cols);  // room for no line at all: still no crash
    s->settle(200);
    EXPECT_TRUE(s->running()) << rows << " x " << cols;
  }
  s->resize(40, 80);
  ASSERT_TRUE(s->waitUntil([&] { return s->cursorRow() == FirstLineRow + 14 && s->row(FirstLineRow + 1) != ""; }))
      << s->text();
  EXPECT_EQ(std::string::npos, s->text().find("画面が小さすぎます")) << s->text();
  EXPECT_EQ(FirstLineRow + 14, s->cursorRow());
  EXPECT_EQ("ア", s->cell(FirstLineRow + 1, cellCol(0)));
  s->type(ctrl('q'));
  EXPECT_EQ(0, s->finish());
}

TEST_F(EditFiles, BadInputGetsAClearMessageAndStatusOne) {
  box.write("text.bse", "this is no BASE file\r\n");
  auto s = launch("text.bse");
  EXPECT_EQ(1, s->finish());
  EXPECT_NE(std::string::npos, s->text().find("BASEファイルのエラーです. (text.bse)")) << s->text();
  EXPECT_EQ("this is no BASE file\r\n", box.read("text.bse"));
  // Not on a terminal.
  const RunResult piped = runProgramIn(box.dir(), TACTIKO_EDIT_EXE, {"book.bse"}, "", {"TACTIKO_DIR=" + box.dir()});
  EXPECT_EQ(1, piped.status);
  EXPECT_NE(std::string::npos, piped.err.find("needs a terminal")) << piped.err;
  EXPECT_FALSE(box.exists("book.bse"));
  const RunResult version = runProgramIn(box.dir(), TACTIKO_EDIT_EXE, {"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ("tactiko-edit (TACTIKO) 1.55\n", version.out);
  // Keys that mean nothing.
  box.write("book.bse", baseFile(32, 4, {"K"}));
  auto e = start("book.bse");
  e->type("q");
  EXPECT_NE(std::string::npos, e->row(e->rows() - 1).find("このキーには働きがありません.")) << e->text();
  e->type("\x1b[99~");
  EXPECT_NE(std::string::npos, e->row(e->rows() - 1).find("このキーには働きがありません.")) << e->text();
  EXPECT_EQ("ナ", e->cell(FirstLineRow + 1, cellCol(0)));
  e->type(ctrl('q'));
  EXPECT_EQ(0, e->finish());
}

}  // namespace
