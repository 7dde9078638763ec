// tests/edit/edit_record_lock_test.cpp - tactiko-edit leaves alone a proofreading record another program holds.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "services/book_text.h"
#include "services/proof_record.h"
#include "support/sandbox.h"
#include "support/screen_session.h"

using namespace keys;

TEST(EditRecordLock, AHeldRecordIsLeftAsItWasAndSavedOnceItIsFree) {
  Sandbox box{Sandbox::Data::Shipped};
  box.write("b.bse", std::string(504, ' ') + "00013222\r\n  ABC DEF\r\nGHI\r\n");
  BookText book;
  std::string error;
  ASSERT_TRUE(readBookText(box.path("b.bse").c_str(), book, error)) << error;
  ProofRecord record;
  record.book = book.identity;
  record.lines.push_back({1, 1, "  ABC DEF", 1, "米を食べた。", "", {}});
  record.lines.push_back({1, 2, "GHI", 2, "寝た。", "", {}});
  const std::string old = proofRecordText(record);
  box.write("b.bse.proof", old);

  ScreenSession s(TACTIKO_EDIT_EXE, box.dir(), {"b.bse"});
  ASSERT_TRUE(s.waitForText("b.bse")) << s.text();
  s.settle(100);
  s.type("\x1b[20~");  // F9: the page proofread, a change of the record alone
  const int held = ::open(box.path("b.bse.proof").c_str(), O_RDONLY);
  ASSERT_EQ(0, ::flock(held, LOCK_EX));
  s.type(ctrl('s'));
  EXPECT_TRUE(s.waitForText("ほかのプロセスが編集中のファイルです.")) << s.text();
  EXPECT_EQ(old, box.read("b.bse.proof"));
  ::close(held);
  s.type(ctrl('s'));
  s.type(ctrl('q'));
  EXPECT_EQ(0, s.finish());
  const ProofReading saved = readProofRecord(box.read("b.bse.proof"), book, "b.bse.proof");
  ASSERT_EQ(1u, saved.record.pages.size());
  EXPECT_EQ(PageState::Checked, saved.record.pages[0].state);
}
