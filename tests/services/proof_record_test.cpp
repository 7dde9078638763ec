// tests/services/proof_record_test.cpp - the proofreading record written, read back, and
// read against a book it no longer fits.
#include "services/proof_record.h"

#include <gtest/gtest.h>

#include <string>

#include "support/files.h"

namespace {

bool mentions(const std::vector<std::string>& problems, const std::string& part) {
  for (const std::string& p : problems) {
    if (p.find(part) != std::string::npos) return true;
  }
  return false;
}

// A book of two pages of three lines: the page line, then two lines of cells.
BookText book(const std::string& body = "  \r\nAB C\r\nDEF\r\n  \r\nGH\r\n") {
  BookText b;
  std::string error;
  EXPECT_TRUE(parseBookText(baseHeader(2, 32, 3) + body, b, error)) << error;
  b.identity.size = static_cast<long long>(514 + body.size());
  return b;
}

ProofRecord recordOf(const BookText& b) {
  ProofRecord r;
  r.book = b.identity;
  for (std::size_t i = 0; i < b.lines.size(); ++i) {
    ProofLine line;
    line.page = pageOfLine(b, i);
    line.line = lineOnPage(b, i);
    line.cells = b.lines[i];
    line.source = static_cast<long>(i);
    line.print = "米を" + std::to_string(i);
    r.lines.push_back(line);
  }
  ProofDoubt doubt;
  doubt.cell = 1;
  doubt.length = 2;
  doubt.word = "米";
  doubt.reading = "コメ";
  doubt.reason = "ambiguous";
  doubt.alternatives = {{"ベイ", "BC"}, {"マイ", "DE"}};
  r.lines[1].doubts.push_back(doubt);
  r.lines[1].extra["level"] = 2;
  r.pages = {{1, PageState::Checked, "図は省略"}, {2, PageState::Unsure, ""}};
  return r;
}

}  // namespace

TEST(ProofRecord, ReadsBackWhatItWrote) {
  const BookText b = book();
  const ProofRecord written = recordOf(b);
  const std::string text = proofRecordText(written);
  EXPECT_EQ(0u, text.find("{\"version\":1,\"book\":{\"size\":" + std::to_string(b.identity.size))) << text;
  const ProofReading read = readProofRecord(text, b, "B.proof");
  EXPECT_TRUE(read.usable && read.sameBook);
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  ASSERT_EQ(5u, read.record.lines.size());
  const ProofLine& l = read.record.lines[1];
  EXPECT_EQ(1, l.page);
  EXPECT_EQ(2, l.line);
  EXPECT_EQ("AB C", l.cells);
  EXPECT_EQ("米を1", l.print);
  ASSERT_EQ(1u, l.doubts.size());
  EXPECT_EQ("米", l.doubts[0].word);
  ASSERT_EQ(2u, l.doubts[0].alternatives.size());
  EXPECT_EQ("マイ", l.doubts[0].alternatives[1].reading);
  EXPECT_EQ("DE", l.doubts[0].alternatives[1].cells);
  EXPECT_EQ(2, l.extra.value("level", 0));  // another writer's key survives
  ASSERT_EQ(2u, read.record.pages.size());
  EXPECT_EQ(PageState::Checked, read.record.pages[0].state);
  EXPECT_EQ("図は省略", read.record.pages[0].note);
  EXPECT_EQ(PageState::Unsure, read.record.pages[1].state);
  EXPECT_EQ(text, proofRecordText(read.record));
}

TEST(ProofRecord, RefusesWhatIsNoRecordOfThisVersion) {
  const BookText b = book();
  const struct { std::string text, message; } cases[] = {
      {"", "B.proof:1: empty"},
      {"not json\n", "B.proof:1: not a proofreading record"},
      {"{\"page\":1}\n", "B.proof:1: not a proofreading record"},
      {"{\"version\":2,\"book\":{}}\n{\"page\":1,\"line\":2,\"cells\":\"AB C\"}\n", "B.proof:1: a record of version 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ProofReading read = readProofRecord(c.text, b, "B.proof");
    EXPECT_FALSE(read.usable);
    EXPECT_TRUE(read.record.lines.empty());
    EXPECT_TRUE(mentions(read.problems, c.message)) << (read.problems.empty() ? "" : read.problems.front());
  }
}

// Every bad line is named with its number and left out; the lines around it still count.
TEST(ProofRecord, NamesEachBadLineAndKeepsTheRest) {
  const BookText b = book();
  ProofRecord good = recordOf(b);
  good.lines.pop_back();  // page 2 line 2 comes below, with a doubt off its cells
  std::string text = proofRecordText(good);
  text += "{\"page\":1,\"line\":2,\"cells\":\"AB C\",\"print\":\"again\"}\n";   // 8: twice
  text += "{\"page\":9,\"line\":1,\"cells\":\"\"}\n";                         // 9: no such line
  text += "{\"page\":2,\"state\":5}\n";                                     // 10: wrong kind
  text += "{\"page\":3,\"state\":\"読了\"}\n";                                 // 11: no such state
  text += "{\"page\":2,\"line\":2,\"cells\":\"GH\",\"doubts\":[{\"cell\":2,\"length\":5}]}\n";  // 12
  text += "{\"page\":2,\"line\":";                                             // 13: cut off
  const ProofReading read = readProofRecord(text, b, "B.proof");
  EXPECT_TRUE(read.usable && read.sameBook);
  EXPECT_TRUE(mentions(read.problems, "B.proof:8: page 1 line 2 is recorded twice"));
  EXPECT_TRUE(mentions(read.problems, "B.proof:9: page 9 line 1 is not in the book"));
  EXPECT_TRUE(mentions(read.problems, "B.proof:10: page 2: state or note of the wrong kind"));
  EXPECT_TRUE(mentions(read.problems, "B.proof:11: page 3: no such state"));
  EXPECT_TRUE(mentions(read.problems, "B.proof:12: page 2 line 2: a doubt that is not on the line's cells"));
  EXPECT_TRUE(mentions(read.problems, "B.proof:13: not a JSON object"));
  EXPECT_EQ(6u, read.problems.size());
  EXPECT_EQ("米を1", findProofLine(read.record, 1, 2)->print);
  ASSERT_NE(nullptr, findProofLine(read.record, 2, 2));
  EXPECT_TRUE(findProofLine(read.record, 2, 2)->doubts.empty());
  EXPECT_EQ(5u, read.record.lines.size());
  EXPECT_EQ(2u, read.record.pages.size());
}

// A changed book: lines that still hold their cells keep their record wherever the
// changes are; the others, and the states of pages not whole, are left out.
TEST(ProofRecord, AChangedBookKeepsOnlyTheLinesThatStillMatch) {
  const BookText before = book();
  const std::string text = proofRecordText(recordOf(before));
  const BookText after = book("  \r\nAB X\r\nDEF\r\n  \r\nGH\r\n");
  const ProofReading read = readProofRecord(text, after, "B.proof");
  EXPECT_TRUE(read.usable);
  EXPECT_FALSE(read.sameBook);
  EXPECT_TRUE(mentions(read.problems, "B.proof:1: the book changed"));
  EXPECT_TRUE(mentions(read.problems, "page 1 line 2 no longer holds the cells recorded"));
  EXPECT_TRUE(mentions(read.problems, "page 1 is not as recorded"));
  EXPECT_EQ(nullptr, findProofLine(read.record, 1, 2));
  EXPECT_EQ("米を2", findProofLine(read.record, 1, 3)->print);
  ASSERT_EQ(1u, read.record.pages.size());  // page 2 is whole: its state stays
  EXPECT_EQ(2, read.record.pages[0].page);
  EXPECT_EQ(PageState::Unsure, read.record.pages[0].state);

  // A line put in above: every line below moved, and none is applied where it stood.
  const BookText moved = book("  \r\nNEW\r\nAB C\r\n  \r\nGH\r\n");
  const ProofReading shifted = readProofRecord(text, moved, "B.proof");
  EXPECT_EQ(nullptr, findProofLine(shifted.record, 1, 2));
  EXPECT_EQ(nullptr, findProofLine(shifted.record, 1, 3));
  EXPECT_NE(nullptr, findProofLine(shifted.record, 2, 2));
}

TEST(BookText, ReadsLinesAndHeader) {
  BookText b;
  std::string error;
  ASSERT_TRUE(parseBookText(baseHeader(3, 28, 18) + "A\r\n\r\nBC", b, error));
  EXPECT_EQ(3, b.pageCount);
  EXPECT_EQ(28, b.cellsPerLine);
  EXPECT_EQ(18, b.linesPerPage);
  EXPECT_EQ((std::vector<std::string>{"A", "", "BC"}), b.lines);
  EXPECT_TRUE(b.lastLineOpen);
  EXPECT_FALSE(parseBookText(std::string(511, ' ') + "\r\nA\r\n", b, error));
  EXPECT_NE(bodyHash("A\r\n"), bodyHash("B\r\n"));
}

// Keys of the wrong kind or size are never taken for numbers they do not hold.
TEST(ProofRecord, WrongKindsAndHugeNumbersAreLeftOut) {
  const BookText b = book();
  const std::string text =
      "{\"version\":1,\"book\":{\"size\":\"x\",\"size\":\"y\",\"hash\":5}}\n"
      "{\"page\":4294967297,\"line\":1,\"cells\":\"  \"}\n"
      "{\"page\":1,\"line\":2,\"cells\":\"AB C\",\"doubts\":[{\"cell\":1,\"length\":4294967295}]}\n";
  const ProofReading read = readProofRecord(text, b, "B.proof");
  EXPECT_TRUE(read.usable);
  EXPECT_FALSE(read.sameBook);
  EXPECT_TRUE(mentions(read.problems, "B.proof:2: no page number"));
  EXPECT_TRUE(mentions(read.problems, "B.proof:3: page 1 line 2: a doubt that is not on the line's cells"));
  ASSERT_EQ(1u, read.record.lines.size());
  EXPECT_TRUE(read.record.lines[0].doubts.empty());
}
