// tests/layout/relayout_record_test.cpp - tactiko-layout carries the proofreading record:
// every line's print text and doubts stay beside the same cells at the new layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "pagefile/base_format.h"
#include "services/proof_record.h"
#include "support/files.h"
#include "support/sandbox.h"

namespace {

std::string toolPath() { return (std::filesystem::path(TACTIKO_EXE).parent_path() / "tactiko-layout").string(); }

const std::string PageLine(PageLineText, sizeof PageLineText - 2);

// Text line n; line 7 is long enough to be wrapped at 20 cells.
std::string textLine(int n) {
  if (n == 7) return "AB CDE FGH IJKL MNO PQRS TUV WX";
  return "AB " + std::string(1, static_cast<char>('C' + n % 20)) + std::to_string(n);
}

class RelayoutRecord : public ::testing::Test {
 protected:
  // Two pages of 32 x 22 with page lines: 21 text lines and 19; its record names every
  // line's print text, a doubt on line 7's last word and on line 30, and two page states.
  void SetUp() override {
    std::string body;
    ProofRecord record;
    for (int n = 1, line = 0; n <= 40; ++line) {
      const bool pageLine = line % 22 == 0;
      const std::string cells = pageLine ? PageLine : textLine(n);
      body += cells + "\r\n";
      ProofLine l;
      l.page = line / 22 + 1;
      l.line = line % 22 + 1;
      l.cells = cells;
      if (!pageLine) {
        l.source = n;
        l.print = "print " + std::to_string(n);
        if (n == 7) l.doubts.push_back({30, 2, "語", "ゴ", "ambiguous", {{"カタリ", "*NL"}}});
        if (n == 30) l.doubts.push_back({1, 2, "米", "コメ", "ambiguous", {}});
        ++n;
      }
      record.lines.push_back(l);
    }
    record.pages = {{1, PageState::Checked, "表紙を確かめた"}, {2, PageState::Unsure, ""}};
    writeFile(dir.file("in.bse"), baseHeader(2, 32, 22) + body);
    BookText in;
    std::string error;
    ASSERT_TRUE(readBookText(dir.file("in.bse").c_str(), in, error));
    record.book = in.identity;
    writeFile(dir.file("in.bse.proof"), proofRecordText(record));
    before = readProofRecord(readFile(dir.file("in.bse.proof")), in, "in.bse.proof").record;
  }

  ProofReading relaid(const std::string& layout) {
    const RunResult r = runProgramIn(dir.path(), toolPath(), {"in.bse", "out.bse", layout});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_TRUE(fileExists(dir.file("out.bse.proof")));
    std::string error;
    EXPECT_TRUE(readBookText(dir.file("out.bse").c_str(), after, error)) << error;
    return readProofRecord(readFile(dir.file("out.bse.proof")), after, "out.bse.proof");
  }

  TempDir dir;
  ProofRecord before;
  BookText after;
};

const ProofLine* withPrint(const ProofRecord& r, const std::string& print) {
  for (const ProofLine& l : r.lines) {
    if (l.print == print) return &l;
  }
  return nullptr;
}

}  // namespace

TEST_F(RelayoutRecord, EighteenLinesAPageKeepEveryPrintTextBesideItsCells) {
  const ProofReading read = relaid("3218");
  ASSERT_TRUE(read.usable);
  EXPECT_TRUE(read.sameBook);
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  EXPECT_EQ(after.lines.size(), read.record.lines.size());
  ASSERT_EQ(18, after.linesPerPage);
  int moved = 0;
  for (const ProofLine& old : before.lines) {
    if (old.print.empty()) continue;
    const ProofLine* now = withPrint(read.record, old.print);
    ASSERT_NE(nullptr, now) << old.print;
    EXPECT_EQ(old.cells, now->cells) << old.print;
    EXPECT_EQ(old.source, now->source);
    EXPECT_EQ(old.doubts.size(), now->doubts.size()) << old.print;
    if (now->page != old.page || now->line != old.line) ++moved;
  }
  EXPECT_GT(moved, 20);  // most lines stand elsewhere now
  const ProofLine* rice = withPrint(read.record, "print 30");
  ASSERT_EQ(1u, rice->doubts.size());
  EXPECT_EQ(1, rice->doubts[0].cell);
  EXPECT_EQ("米", rice->doubts[0].word);
  // Page 1 holds only lines of the old page 1; page 2 lines of both, one of them 要確認.
  ASSERT_GE(read.record.pages.size(), 2u);
  EXPECT_EQ(1, read.record.pages[0].page);
  EXPECT_EQ(PageState::Checked, read.record.pages[0].state);
  EXPECT_EQ("表紙を確かめた", read.record.pages[0].note);
  EXPECT_EQ(2, read.record.pages[1].page);
  EXPECT_EQ(PageState::Unsure, read.record.pages[1].state);
}

TEST_F(RelayoutRecord, AWrappedLineKeepsItsPrintOnItsFirstPieceAndItsDoubtOnItsCells) {
  const ProofReading read = relaid("2018");
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  const ProofLine* first = withPrint(read.record, "print 7");
  ASSERT_NE(nullptr, first);
  EXPECT_EQ("AB CDE FGH IJKL MNO ", first->cells);
  EXPECT_TRUE(first->doubts.empty());
  const ProofLine* second = findProofLine(read.record, first->page, first->line + 1);
  ASSERT_NE(nullptr, second);
  EXPECT_EQ("PQRS TUV WX", second->cells);
  EXPECT_EQ("", second->print);
  EXPECT_EQ(7, second->source);
  ASSERT_EQ(1u, second->doubts.size());
  EXPECT_EQ("WX", second->cells.substr(second->doubts[0].cell - 1, second->doubts[0].length));
}
