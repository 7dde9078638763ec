// tactiko-edit with a proofreading record beside the book, on a pseudo-terminal read
// through libvterm: the print text of the cursor's line, the doubts walked and settled,
// page states and notes, and the record saved with the book.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <string>

#include "services/book_text.h"
#include "services/proof_record.h"
#include "support/sandbox.h"
#include "support/screen_session.h"

namespace {

using namespace keys;

constexpr int Margin = 3;
constexpr int FirstLineRow = 1;
constexpr char F7[] = "\x1b[18~", F8[] = "\x1b[19~", ShiftF8[] = "\x1b[19;2~", F9[] = "\x1b[20~", F10[] = "\x1b[21~";

int cellCol(int cell) { return Margin + 2 * cell; }

// Three lines of 32 x 22; their record: the print text of each, a doubt on the first
// (米 at cells 3 to 5, read コメ, or ベイ, マイ) and one on the second.
const std::vector<std::string> Lines = {"  ABC DEF", "GHI JK", "LMN"};

class EditProof : public ::testing::Test {
 protected:
  Sandbox box{Sandbox::Data::Shipped};

  void SetUp() override {
    std::string body;
    for (const std::string& line : Lines) body += line + "\r\n";
    box.write("b.bse", std::string(504, ' ') + "00013222\r\n" + body);
    BookText book = read();
    ProofRecord record;
    record.book = book.identity;
    const char* prints[] = {"米を食べた。", "十分に", "寝た。"};
    for (int i = 0; i < 3; ++i) record.lines.push_back({1, i + 1, Lines[static_cast<std::size_t>(i)], i + 1, prints[i], "", {}});
    record.lines[0].doubts.push_back({3, 3, "米", "コメ", "ambiguous", {{"ベイ", "\"&B"}, {"マイ", "ZB"}}});
    record.lines[1].doubts.push_back({5, 2, "十分", "ジューブン", "ambiguous", {{"ジップン", "\"\\1,X0"}}});
    box.write("b.bse.proof", proofRecordText(record));
  }

  BookText read() const {
    BookText book;
    std::string error;
    EXPECT_TRUE(readBookText(box.path("b.bse").c_str(), book, error)) << error;
    return book;
  }
  ProofReading saved() const {
    ProofReading r = readProofRecord(box.read("b.bse.proof"), read(), "b.bse.proof");
    if (!r.problems.empty()) ADD_FAILURE() << box.read("b.bse.proof") << "\n" << r.problems.front();
    return r;
  }

  std::unique_ptr<ScreenSession> start() {
    auto s = std::make_unique<ScreenSession>(TACTIKO_EDIT_EXE, box.dir(), std::vector<std::string>{"b.bse"});
    EXPECT_TRUE(s->waitForText("b.bse")) << s->text();
    s->settle(100);
    return s;
  }
  static void saveAndQuit(ScreenSession& s) {
    s.type(ctrl('s'));
    s.type(ctrl('q'));
    EXPECT_EQ(0, s.finish());
  }
};

}  // namespace

TEST_F(EditProof, ThePrintTextFollowsTheCursorAndTheHeaderCountsTheDoubts) {
  auto s = start();
  EXPECT_GE(s->findRow("墨字: 米を食べた。"), 0) << s->text();
  EXPECT_NE(std::string::npos, s->row(0).find("要確認 2")) << s->row(0);
  s->type(Down);
  EXPECT_GE(s->findRow("墨字: 十分に"), 0) << s->text();
  s->type(Down);
  EXPECT_GE(s->findRow("墨字: 寝た。"), 0) << s->text();
  s->type(ctrl('q'));
  EXPECT_EQ(0, s->finish());
}

TEST_F(EditProof, F8WalksTheDoubtsAndADigitPutsTheReadingInTheirPlace) {
  auto s = start();
  s->type(F8);
  EXPECT_GE(s->findRow("1 ベイ  2 マイ  Enter そのまま"), 0) << s->text();
  s->type(Enter);  // kept as it is: the next F8 goes on to the second line's doubt
  EXPECT_EQ(FirstLineRow, s->cursorRow()) << s->text();
  EXPECT_EQ(cellCol(2), s->cursorCol());
  EXPECT_NE(std::string::npos, s->row(0).find("要確認 1")) << s->row(0);
  s->type(F8);
  EXPECT_GE(s->findRow("1 ジップン"), 0) << s->text();
  s->type(ctrl('c'));
  s->type(ShiftF8);  // back to the second line's doubt, the only one left
  EXPECT_GE(s->findRow("1 ジップン"), 0) << s->text();
  s->type("1");
  EXPECT_NE(std::string::npos, s->row(0).find("要確認 0")) << s->row(0);
  saveAndQuit(*s);
  const BookText book = read();
  EXPECT_EQ("GHI \"\\1,X0", book.lines.at(1));
  const ProofReading record = saved();
  EXPECT_TRUE(record.usable && record.sameBook);
  EXPECT_TRUE(record.problems.empty()) << record.problems.front();
  ASSERT_EQ(3u, record.record.lines.size());
  for (const ProofLine& line : record.record.lines) EXPECT_TRUE(line.doubts.empty()) << line.print;
  EXPECT_EQ("十分に", record.record.lines[1].print);
}

TEST_F(EditProof, ADigitIsOneUndoStep) {
  auto s = start();
  s->type(F8);
  s->type("2");  // マイ
  EXPECT_EQ("⠵", s->cell(FirstLineRow, cellCol(2))) << s->text();
  s->type(ctrl('z'));
  EXPECT_EQ("⠁", s->cell(FirstLineRow, cellCol(2))) << s->text();
  EXPECT_NE(std::string::npos, s->row(0).find("要確認 2")) << s->row(0);  // the undo brings the doubt back
  s->type(ctrl('q'));
  if (s->text().find("(y/n/c)") != std::string::npos) s->type("n");
  EXPECT_EQ(0, s->finish());
}

TEST_F(EditProof, PageStatesAndNotesSurviveASaveAndAReopen) {
  auto s = start();
  s->type(F9);  // 校正済み
  EXPECT_NE(std::string::npos, s->row(0).find("*")) << "a change to save: " << s->row(0);
  s->type(F10);
  s->type("zu");
  s->type(Enter);
  saveAndQuit(*s);
  ProofReading record = saved();
  ASSERT_EQ(1u, record.record.pages.size());
  EXPECT_EQ(PageState::Checked, record.record.pages[0].state);
  EXPECT_EQ("zu", record.record.pages[0].note);

  auto again = start();
  again->type(F7);
  EXPECT_GE(again->findRow("校正済み 1"), 0) << again->text();
  again->type(F9);  // 要確認
  saveAndQuit(*again);
  record = saved();
  ASSERT_EQ(1u, record.record.pages.size());
  EXPECT_EQ(PageState::Unsure, record.record.pages[0].state);
  EXPECT_EQ("zu", record.record.pages[0].note);
}

TEST_F(EditProof, ALineInsertedAboveMovesTheRecordWithTheLines) {
  auto s = start();
  s->type(Enter);  // at the first cell: an empty line above the first, the cursor on the first
  EXPECT_EQ(FirstLineRow + 2, s->cursorRow()) << s->text();
  EXPECT_GE(s->findRow("墨字: 米を食べた。"), 0) << s->text();
  s->type(Up);  // the new line has no print text
  EXPECT_GE(s->findRow("墨字:"), 0) << s->text();
  EXPECT_LT(s->findRow("墨字: 米"), 0) << s->text();
  s->type(Down);
  s->type(Down);
  EXPECT_GE(s->findRow("墨字: 十分に"), 0) << s->text();
  saveAndQuit(*s);
  const ProofReading record = saved();
  EXPECT_TRUE(record.problems.empty()) << record.problems.front();
  const ProofLine* first = findProofLine(record.record, 1, 2);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ("米を食べた。", first->print);
  EXPECT_EQ(1u, first->doubts.size());
  EXPECT_EQ("寝た。", findProofLine(record.record, 1, 4)->print);
  EXPECT_EQ(nullptr, findProofLine(record.record, 1, 1));
}

// A page's state and a doubt kept as it stands reach the disk at once: a kill loses neither.
TEST_F(EditProof, WhatChangesTheRecordAloneOutlivesAKill) {
  auto s = start();
  s->type(F9);  // 校正済み
  s->type(F8);
  s->type(Enter);  // the first doubt kept as it stands
  EXPECT_NE(std::string::npos, s->row(0).find("要確認 1")) << s->row(0);
  s->sendSignal(SIGTERM);
  EXPECT_EQ(128 + SIGTERM, s->finish());
  EXPECT_TRUE(box.exists(".b.bse.proof.journal"));

  auto again = start();
  EXPECT_NE(std::string::npos, again->row(0).find("要確認 1")) << again->row(0);
  again->type(F7);
  EXPECT_GE(again->findRow("校正済み 1"), 0) << again->text();
  saveAndQuit(*again);
  EXPECT_FALSE(box.exists(".b.bse.proof.journal"));
  const ProofReading record = saved();
  ASSERT_EQ(1u, record.record.pages.size());
  EXPECT_EQ(PageState::Checked, record.record.pages[0].state);
  EXPECT_TRUE(record.record.lines.at(0).doubts.empty());
  EXPECT_EQ(1u, record.record.lines.at(1).doubts.size());
}

// F7 checks the book in memory as tactiko-check does; Shift-F7 walks its findings.
TEST_F(EditProof, F7ChecksTheBookAndShiftF7GoesToEachFinding) {
  // The third line begins with 。 (dots 256): a line may not begin with it.
  box.write("b.bse", std::string(504, ' ') + "00013222\r\n  ABC DEF\r\nGHI JK\r\n4 LMN\r\n");
  auto s = start();
  s->type(F7);
  EXPECT_GE(s->findRow("点検 1"), 0) << s->text();
  s->type("\x1b[18;2~");  // Shift-F7
  EXPECT_GE(s->findRow("1:3: the line begins with 。"), 0) << s->text();
  EXPECT_EQ(FirstLineRow + 4, s->cursorRow()) << s->text();
  s->type(ctrl('q'));
  EXPECT_EQ(0, s->finish());
}
