// tactiko-edit's find, replace and blocks on a pseudo-terminal, read through libvterm: where
// the cursor goes, what the message row says, which cells show in reverse video, and
// what a save puts on the disk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "edit/base_files.h"
#include "support/sandbox.h"
#include "support/screen_session.h"

namespace {

using namespace keys;
using namespace edit_test;

// The dots row of a line of the page shown (each line takes a dots row and a kana row).
int lineRow(int line) { return FirstLineRow + 2 * line; }

class EditFind : public ::testing::Test {
 protected:
  Sandbox box{Sandbox::Data::Shipped};

  std::unique_ptr<ScreenSession> start(const std::string& file) {
    auto s = std::make_unique<ScreenSession>(TACTIKO_EDIT_EXE, box.dir(), std::vector<std::string>{file},
                                             std::vector<std::string>{}, 40, 80);
    EXPECT_TRUE(s->waitForText(file)) << s->text();
    s->settle(100);
    return s;
  }
  // Answers a prompt: the text, then Enter.
  static void answer(ScreenSession& s, const std::string& text) {
    s.type(text);
    s.type(Enter);
  }
  static std::string message(const ScreenSession& s) { return s.row(s.rows() - 1); }
  static std::string pageOf(const ScreenSession& s) { return s.row(0); }
  static void save(ScreenSession& s) {
    s.type(ctrl('s'));
    EXPECT_NE(std::string::npos, message(s).find("保存しました.")) << s.text();
  }
  static void quit(ScreenSession& s) {
    s.type(ctrl('q'));
    if (s.text().find("(y/n/c)") != std::string::npos) s.type("n");
    EXPECT_EQ(0, s.finish());
  }
};

// A B C are ア イ ウ (dots 1, 12, 14), K L ナ ニ (13, 123).
TEST_F(EditFind, ForwardAndBackwardAcrossAPageBoundaryWrappingAtTheEnds) {
  box.write("book.bse", baseFile(32, 4, {"AB", "CC", "CKL", "CC", "CC", "KL", "CC", "CC"}));
  auto s = start("book.bse");
  s->type(ctrl('f'));
  EXPECT_NE(std::string::npos, message(*s).find("検索:")) << s->text();
  answer(*s, "ナニ");  // typed kana, through the tables
  EXPECT_NE(std::string::npos, pageOf(*s).find("1/2")) << pageOf(*s);
  EXPECT_EQ(lineRow(2), s->cursorRow());
  EXPECT_EQ(cellCol(1), s->cursorCol());
  EXPECT_TRUE(s->reverse(lineRow(2), cellCol(1)));
  EXPECT_TRUE(s->reverse(lineRow(2), cellCol(2)));
  EXPECT_FALSE(s->reverse(lineRow(2), cellCol(0)));

  s->type(ctrl('n'));  // over the page boundary
  EXPECT_NE(std::string::npos, pageOf(*s).find("2/2")) << pageOf(*s);
  EXPECT_EQ(lineRow(1), s->cursorRow());
  EXPECT_EQ(cellCol(0), s->cursorCol());
  EXPECT_TRUE(s->reverse(lineRow(1), cellCol(0)));

  s->type(ctrl('n'));  // no more: from the top
  EXPECT_NE(std::string::npos, message(*s).find("先頭から検索しました.")) << s->text();
  EXPECT_NE(std::string::npos, pageOf(*s).find("1/2"));
  EXPECT_EQ(lineRow(2), s->cursorRow());

  s->type(ctrl('p'));  // backward from the first: from the end
  EXPECT_NE(std::string::npos, message(*s).find("末尾から検索しました.")) << s->text();
  EXPECT_NE(std::string::npos, pageOf(*s).find("2/2"));
  s->type(ctrl('p'));  // backward over the page boundary
  EXPECT_NE(std::string::npos, pageOf(*s).find("1/2"));
  EXPECT_EQ(lineRow(2), s->cursorRow());
  EXPECT_EQ(cellCol(1), s->cursorCol());

  s->type(ctrl('f'));
  answer(*s, "=1456.");  // a cell the book does not hold
  EXPECT_NE(std::string::npos, message(*s).find("見つかりません.")) << s->text();
  EXPECT_EQ(lineRow(2), s->cursorRow());
  EXPECT_EQ(cellCol(1), s->cursorCol());

  s->type(ctrl('f'));
  answer(*s, "=9.");
  EXPECT_NE(std::string::npos, message(*s).find("\"=\"")) << s->text();
  quit(*s);
}

TEST_F(EditFind, AMatchRunsOverTheEndOfALine) {
  box.write("book.bse", baseFile(8, 4, {"AB KL", "CC AB"}));
  auto s = start("book.bse");
  s->type(ctrl('f'));
  answer(*s, "=⠅⠇⠀⠉⠉");  // K L, the line end's blank, C C
  EXPECT_EQ(lineRow(0), s->cursorRow());
  EXPECT_EQ(cellCol(3), s->cursorCol());
  for (int cell : {3, 4}) EXPECT_TRUE(s->reverse(lineRow(0), cellCol(cell))) << cell;
  for (int cell : {0, 1}) EXPECT_TRUE(s->reverse(lineRow(1), cellCol(cell))) << cell;
  EXPECT_FALSE(s->reverse(lineRow(1), cellCol(3)));
  quit(*s);
}

TEST_F(EditFind, ReplaceOneThenStop) {
  box.write("book.bse", baseFile(32, 4, {"AB C", "AB", "AB"}));
  auto s = start("book.bse");
  s->type(ctrl('r'));
  EXPECT_NE(std::string::npos, message(*s).find("置換:")) << s->text();
  answer(*s, "=1.12.");
  EXPECT_NE(std::string::npos, message(*s).find("置換後:")) << s->text();
  answer(*s, "=13.");
  EXPECT_NE(std::string::npos, message(*s).find("置換しますか (y/n/a/q):")) << s->text();
  EXPECT_TRUE(s->reverse(lineRow(0), cellCol(0))) << "the match asked about";
  s->type("y");
  EXPECT_NE(std::string::npos, message(*s).find("(y/n/a/q)")) << "on to the next match: " << s->text();
  EXPECT_TRUE(s->reverse(lineRow(1), cellCol(0)));
  EXPECT_FALSE(s->reverse(lineRow(0), cellCol(0))) << "the replaced cells are no match";
  s->type("n");
  s->type("q");
  EXPECT_NE(std::string::npos, message(*s).find("1 か所を置換しました.")) << s->text();
  save(*s);
  EXPECT_EQ(baseFile(32, 4, {"K C", "AB", "AB"}), box.read("book.bse"));
  quit(*s);
}

TEST_F(EditFind, ReplaceAllIsOneStepThatWrapsAndOneUndoRestoresTheCells) {
  // Without word wrap a line too long is cut at its last cell: cut at once, the first
  // replacement would split the third A B and leave it unreplaced.
  std::string config = box.read("CONFIG.DAT");
  const std::size_t wrap = config.find("-w=1");
  ASSERT_NE(std::string::npos, wrap);
  config[wrap + 3] = '0';
  box.write("CONFIG.DAT", config);
  // Lines of eight cells: A B grown to K L M makes them too long, so they go on below.
  const std::string original = baseFile(8, 4, {"AB AB AB", "C", "AB"});
  box.write("book.bse", original);
  auto s = start("book.bse");
  s->type(ctrl('r'));
  answer(*s, "=1.12.");
  answer(*s, "ナニヌ");
  s->type("a");
  EXPECT_NE(std::string::npos, message(*s).find("4 か所を置換しました.")) << s->text();
  save(*s);
  const std::string replaced = box.read("book.bse");
  EXPECT_EQ(baseFile(8, 4, {"KLM KLM ", "KLM", "C", "KLM"}), replaced);
  s->type(ctrl('z'));
  save(*s);
  EXPECT_EQ(original, box.read("book.bse"));
  quit(*s);
}

TEST_F(EditFind, ABlockCutAndPastedAndABlockCopied) {
  box.write("book.bse", baseFile(32, 4, {"ABCKLM", "K"}));
  auto s = start("book.bse");
  s->type(Right);
  s->type(ctrl('b'));
  s->type(std::string(Right) + Right);
  EXPECT_TRUE(s->reverse(lineRow(0), cellCol(1)));
  EXPECT_TRUE(s->reverse(lineRow(0), cellCol(2)));
  EXPECT_FALSE(s->reverse(lineRow(0), cellCol(3))) << "the cell under the cursor is not in the block";
  s->type(ctrl('k'));
  EXPECT_FALSE(s->reverse(lineRow(0), cellCol(1)));
  s->type(End);
  s->type(ctrl('u'));
  save(*s);
  EXPECT_EQ(baseFile(32, 4, {"AKLMBC", "K"}), box.read("book.bse"));

  // A block over the line end, copied: pasted, its line end comes with it.
  s->type(Home);
  s->type(std::string(Right) + Right + Right + Right);
  s->type(ctrl('b'));
  s->type(std::string(Down) + Home + Right);
  s->type("\x1b" "c");  // Alt-C
  s->type(End);
  s->type(ctrl('u'));
  save(*s);
  EXPECT_EQ(baseFile(32, 4, {"AKLMBC", "KBC", "K"}), box.read("book.bse"));

  // Without a block Ctrl-K and Ctrl-U cut and paste whole lines as before: the last line
  // cut, the cursor on the line above it, up once more, the line put back before it.
  s->type(ctrl('k'));
  s->type(Up);
  s->type(ctrl('u'));
  save(*s);
  EXPECT_EQ(baseFile(32, 4, {"K", "AKLMBC", "KBC"}), box.read("book.bse"));
  quit(*s);
}

TEST_F(EditFind, AMarkWhoseLineAnUndoTookMovesToTheNearestCell) {
  box.write("book.bse", baseFile(32, 4, {"AB", "CD"}));
  auto s = start("book.bse");
  s->type(Down);
  s->type(End);
  s->type(Enter);       // a third line, empty
  s->type(ctrl('b'));   // the mark on it
  s->type(ctrl('z'));   // the line is gone again, the cursor behind C D
  s->type(ctrl('k'));   // the mark at the start of the last line: C D is the block
  save(*s);
  EXPECT_EQ(baseFile(32, 4, {"AB", ""}), box.read("book.bse"));
  quit(*s);
}

}  // namespace
