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
    journal.record(0, 1, {{FlowKind::Line, "AB E 1", true}, {FlowKind::PageBreak, "", true}});
    journal.record(2, 0, {{FlowKind::Line, "K", false}});
  }
  JournalFound found = Journal::read(path, "514 1.5");
  ASSERT_EQ(JournalFound::Changes, found.kind);
  ASSERT_EQ(2u, found.splices.size());
  EXPECT_EQ(1u, found.splices[0].count);
  EXPECT_EQ("AB E 1", found.splices[0].added[0].cells);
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

// A record whose checksum holds but whose line carries a line end would split that line
// in the saved file: damage, as a changed byte is.
TEST(EditJournal, ALineEndInsideALineIsDamage) {
  Sandbox box;
  const std::string path = box.path(".b.bse.journal");
  {
    Journal journal;
    ASSERT_TRUE(journal.start(path, "1 2", false));
    journal.record(0, 1, {{FlowKind::Line, "A\nB", true}});
    journal.record(0, 0, {{FlowKind::Line, "C", true}});
  }
  EXPECT_EQ(JournalFound::Damaged, Journal::read(path, "1 2").kind);
}

Book twoLines() {
  FlowLayout layout;
  layout.cells = 10;
  layout.lines = 4;
  return Book(layout, {{FlowKind::Line, "AB", true}, {FlowKind::Line, "CD", false}});
}

// A replay that the book can take is one undo step, the cursor on a text line.
TEST(EditJournal, AReplayIsOneStepAndARefusedOneLeavesNoTrace) {
  Book book = twoLines();
  const std::vector<FlowItem> before = book.items();
  Cursor cursor{1, 2};
  ASSERT_TRUE(replayJournal(book, cursor, {{1, 1, {}}, {0, 1, {{FlowKind::Line, "X", false}}}}));
  ASSERT_EQ(1u, book.size());
  EXPECT_EQ((Cursor{0, 1}), cursor);
  EXPECT_TRUE(book.undo(cursor));
  EXPECT_EQ(before, book.items());

  struct Case {
    const char* what;
    std::vector<JournalSplice> splices;
  };
  const Case refused[] = {
      {"a splice past the end", {{0, 1, {}}, {1, 1, {}}}},
      // Nothing left for the cursor to stand on (this read freed memory before).
      {"every line taken", {{0, 2, {}}}},
      {"page breaks only", {{0, 2, {{FlowKind::PageBreak, "", true}}}}},
      // An open line that is not the last runs into the next one in the saved file.
      {"an open line before another", {{2, 0, {{FlowKind::Line, "EF", false}}}}},
  };
  for (const Case& c : refused) {
    Book fresh = twoLines();
    fresh.beginStep(cursor);
    fresh.splice(0, 1, {{FlowKind::Line, "ZZ", true}});
    fresh.endStep(cursor);
    const std::vector<FlowItem> edited = fresh.items();
    Cursor at{1, 1};
    EXPECT_FALSE(replayJournal(fresh, at, c.splices)) << c.what;
    EXPECT_EQ(edited, fresh.items()) << c.what;
    EXPECT_EQ((Cursor{1, 1}), at) << c.what;
    // The step before stays the one to undo, and nothing of the journal is left to redo.
    EXPECT_FALSE(fresh.redo(at)) << c.what;
    EXPECT_TRUE(fresh.undo(at)) << c.what;
    EXPECT_EQ(twoLines().items(), fresh.items()) << c.what;
  }
}

}  // namespace
