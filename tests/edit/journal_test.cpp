// The editor's journal: what a kill leaves is read back; damage is told from a cut.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "edit/journal.h"
#include "support/sandbox.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(EditJournal, RecordsComeBackInOrderAndOnlyForTheFileTheyBelongTo) {
  Sandbox box;
  const std::string path = Journal::pathFor(box.path("book.bse"));
  EXPECT_EQ(box.path(".book.bse.journal"), path);
  {
    Journal journal;
    ASSERT_TRUE(journal.start(path, "514 1.5", false));
    journal.record(0, 1, {{FlowKind::Line, "AB\n C", true}, {FlowKind::PageBreak, "", true}});
    journal.record(2, 0, {{FlowKind::Line, "K", false}});
  }
  JournalFound found = Journal::read(path, "514 1.5");
  ASSERT_EQ(JournalFound::Changes, found.kind);
  ASSERT_EQ(2u, found.splices.size());
  EXPECT_EQ(1u, found.splices[0].count);
  EXPECT_EQ("AB\n C", found.splices[0].added[0].cells);
  EXPECT_EQ(FlowKind::PageBreak, found.splices[0].added[1].kind);
  EXPECT_EQ(2u, found.splices[1].at);
  EXPECT_FALSE(found.splices[1].added[0].ends);
  EXPECT_EQ(JournalFound::OtherFile, Journal::read(path, "600 2.0").kind);

  // A record cut by a kill is dropped; the ones before it stay.
  const std::string whole = readAll(path);
  box.write(".book.bse.journal", whole.substr(0, whole.size() - 4));
  found = Journal::read(path, "514 1.5");
  ASSERT_EQ(JournalFound::Changes, found.kind);
  EXPECT_EQ(1u, found.splices.size());
  // A changed byte inside a record is damage.
  std::string damaged = whole;
  damaged[damaged.find("AB")] = 'X';
  box.write(".book.bse.journal", damaged);
  EXPECT_EQ(JournalFound::Damaged, Journal::read(path, "514 1.5").kind);
  box.write(".book.bse.journal", "not a journal\n");
  EXPECT_EQ(JournalFound::Damaged, Journal::read(path, "514 1.5").kind);

  const std::string aside = Journal::moveAside(path);
  EXPECT_EQ(path + ".1", aside);
  EXPECT_FALSE(box.exists(".book.bse.journal"));
  EXPECT_EQ(JournalFound::None, Journal::read(path, "514 1.5").kind);
}

}  // namespace
