// tests/layout/book_relayout_test.cpp - a book re-laid by tactiko-layout from the roles in its record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/run_state.h"
#include "services/book_file.h"
#include "services/book_layout.h"
#include "services/book_rules.h"
#include "services/proof_record.h"
#include "support/files.h"
#include "support/sandbox.h"

namespace {

std::string toolPath() { return (std::filesystem::path(TACTIKO_EXE).parent_path() / "tactiko-layout").string(); }

std::string words(int count, char first) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += (i % 5 == 0) ? "  " : " ";
    text += std::string{static_cast<char>(first + i % 9), 'K', static_cast<char>('L' + i % 7)};
  }
  return text;
}

class BookRelayout : public ::testing::Test {
 protected:
  void TearDown() override { closeAllStreams(); }  // the test's main starts the next from a fresh state

  // A book of three chapters with contents, a title page and print pages, as tactiko-kana
  // -b writes one, at the layout code.
  void writeBook(const std::string& name, int code) {
    std::vector<BookBlock> blocks;
    for (int chapter = 0; chapter < 3; ++chapter) {
      blocks.push_back({BlockKind::PrintPage, 0, "", 10L + chapter * 5, 0, ""});
      blocks.push_back({BlockKind::Heading, 1, words(3, static_cast<char>('A' + chapter)), 0, 1, "# x"});
      blocks.push_back({BlockKind::Paragraph, 0, words(60, 'M'), 0, 2, "p"});
      blocks.push_back({BlockKind::Heading, 2, words(2, 'R'), 0, 3, "## y"});
      blocks.push_back({BlockKind::Paragraph, 0, words(35, 'D'), 0, 4, "q"});
      blocks.push_back({BlockKind::PrintPage, 0, "", 12L + chapter * 5, 0, ""});
      blocks.push_back({BlockKind::Paragraph, 0, words(20, 'F'), 0, 5, "r"});
    }
    BookOptions options;
    options.cells = code / 100;
    options.lines = code % 100;
    options.contents = true;
    options.title = "TITLE";
    const std::vector<BookPage> pages = layOutBook(blocks, options).volumes[0];
    std::string error;
    ASSERT_TRUE(writeBookBase(dir.file(name), code, pages, error)) << error;
    ProofRecord record;
    ASSERT_TRUE(bookRecord(dir.file(name), pages, record, error)) << error;
    writeFile(proofRecordPath(dir.file(name)), proofRecordText(record));
  }
  RunResult layout(const std::vector<std::string>& args) const { return runProgramIn(dir.path(), toolPath(), args); }
  TempDir dir;
};

}  // namespace

TEST_F(BookRelayout, At3218AndBackEveryRuleHoldsAndTheFileComesBack) {
  writeBook("a.bse", 3222);
  const std::vector<BookPage> a = readBookPages(dir.file("a.bse"));
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(std::vector<std::string>{}, bookFaults(a, 32));
  const RunResult there = layout({"a.bse", "b.bse", "3218"});
  ASSERT_EQ(0, there.status) << there.err;
  ASSERT_EQ(0, layout({"b.bse", "c.bse", "3222"}).status);
  const std::vector<BookPage> b = readBookPages(dir.file("b.bse"));
  ASSERT_FALSE(b.empty()) << "the new file has a record of every line";
  EXPECT_GT(b.size(), a.size());
  for (const BookPage& page : b) EXPECT_EQ(18u, page.size());
  EXPECT_EQ(std::vector<std::string>{}, bookFaults(b, 32));
  EXPECT_EQ(bookTexts(a), bookTexts(b));
  EXPECT_EQ(readFile(dir.file("a.bse")), readFile(dir.file("c.bse")));
}

TEST_F(BookRelayout, WithoutPageLinesTheBookKeepsItsOtherRules) {
  writeBook("a.bse", 3222);
  ASSERT_EQ(0, layout({"a.bse", "b.bse", "3218", "--no-page-lines"}).status);
  const std::vector<BookPage> b = readBookPages(dir.file("b.bse"));
  ASSERT_FALSE(b.empty());
  for (const BookPage& page : b) {
    for (const BookLine& line : page) EXPECT_NE(LineRole::PageLine, line.role);
  }
  EXPECT_EQ(bookTexts(readBookPages(dir.file("a.bse"))), bookTexts(b));
}

TEST_F(BookRelayout, ABookWhoseLinesNoLongerMatchItsRecordIsReLaidAsPlainLines) {
  writeBook("a.bse", 3222);
  std::string bytes = readFile(dir.file("a.bse"));
  const std::size_t heading = bytes.find("\r\n        ", 514) + 10;  // the first level-1 heading's first cell
  bytes[heading] = 'Z';
  writeFile(dir.file("a.bse"), bytes);
  const RunResult r = layout({"a.bse", "b.bse", "3218"});
  EXPECT_EQ(0, r.status);
  EXPECT_NE(std::string::npos, r.err.find("names no book role for every line of a.bse; laid out as plain lines")) << r.err;
  EXPECT_NE(std::string::npos, r.out.find("text lines")) << r.out;
  // The record goes along as for plain lines: the changed line's record is left out.
  BookText relaid;
  std::string error;
  ASSERT_TRUE(readBookText(dir.file("b.bse").c_str(), relaid, error));
  const ProofReading read = readProofRecord(readFile(dir.file("b.bse.proof")), relaid, "b.bse.proof");
  EXPECT_TRUE(read.usable && read.sameBook && read.problems.empty());
  std::size_t withRole = 0;
  for (const ProofLine& line : read.record.lines) {
    withRole += line.role.empty() ? 0 : 1;
    if (line.cells.find('Z') != std::string::npos) {
      EXPECT_TRUE(line.role.empty() && line.print.empty());
    }
  }
  EXPECT_GT(withRole, 0u);
  EXPECT_LT(withRole, relaid.lines.size());
}

TEST_F(BookRelayout, DetailsOutOfRangeInTheRecordAreLeftOutNotBuilt) {
  writeBook("a.bse", 3222);
  std::string record = readFile(dir.file("a.bse.proof"));
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"cut\":1", "\"cut\":2000000000"},
                                 {"\"level\":2", "\"level\":-7"}, {"\"printPage\":10", "\"printPage\":99999999999"}}) {
    const std::size_t at = record.find(from);
    ASSERT_NE(std::string::npos, at) << from;
    record.replace(at, from.size(), to);
  }
  writeFile(dir.file("a.bse.proof"), record);
  const RunResult r = layout({"a.bse", "b.bse", "3218"});
  ASSERT_EQ(0, r.status) << r.err;
  const std::vector<BookPage> b = readBookPages(dir.file("b.bse"));
  ASSERT_FALSE(b.empty());
  for (const BookPage& page : b) {
    EXPECT_EQ(18u, page.size());
    for (const BookLine& line : page) EXPECT_LE(line.cells.size(), 32u);
  }
}
