// tests/check/check_tool_test.cpp - tactiko-check run as a user runs it: one small book a
// finding, each found at its page and line, a clean book with none, and the exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "services/proof_record.h"
#include "support/files.h"
#include "support/sandbox.h"

namespace {

std::string toolPath() { return (std::filesystem::path(TACTIKO_EXE).parent_path() / "tactiko-check").string(); }

// A book of 10 cells and 4 lines a page, page lines numbered, body lines in order.
std::string book(const std::vector<std::string>& lines, int pages = 2) {
  std::string body;
  for (const std::string& line : lines) body += line + "\r\n";
  return baseHeader(pages, 10, 4) + body;
}

// Two pages that break no rule: signs that share a cell with one that may not begin a line
// (外字符 ;A, 濁音符 "K), a full line ending in a number followed by the number sign again,
// a shorter line ending in one followed by kana of digit cells.
const std::vector<std::string> Clean = {
    "        #A", "  ABC DEF4", ";A \"K #ABC", "#DE  AB",
    "        #B", "ABC #AB", "AB CD4", "  ",
};

class CheckTool : public ::testing::Test {
 protected:
  RunResult check(const std::string& bytes, std::vector<std::string> args = {}) {
    writeFile(dir.file("b.bse"), bytes);
    args.push_back("b.bse");
    return runProgramIn(dir.path(), toolPath(), args);
  }
  TempDir dir;
};

std::vector<std::string> with(std::vector<std::string> lines, std::size_t at, const std::string& line) {
  lines.at(at) = line;
  return lines;
}

}  // namespace

TEST_F(CheckTool, ACleanBookHasNoFinding) {
  const RunResult r = check(book(Clean));
  EXPECT_EQ(0, r.status) << r.out << r.err;
  EXPECT_EQ("0 findings\n", r.out);
  // Without page lines no page is asked for one.
  const RunResult plain = check(book({"  ABC DEF4", "AB", "CD", "EF", "GH"}));
  EXPECT_EQ(0, plain.status) << plain.out;
}

TEST_F(CheckTool, EachFindingAtItsPageAndLine) {
  const struct {
    std::string bytes, finding;
  } cases[] = {
      {book(with(Clean, 1, "  ABC DEFGH")), "b.bse:1:2: a line of 11 cells, longer than the layout's 10"},
      {book(Clean, 3), "b.bse:0:0: the header counts 3 pages; the file holds 2"},
      {book(with(Clean, 4, "ABC")), "b.bse:2:1: no page line"},
      {book(with(Clean, 4, "        #C")), "b.bse:2:1: the page line names page 3"},
      {book(with(Clean, 2, "4  AB")), "b.bse:1:3: the line begins with 。"},
      {book(with(Clean, 6, "  5 AB")), "b.bse:2:3: the line begins with ？"},
      {book(with(Clean, 2, "6")), "b.bse:1:3: the line begins with ！"},
      {book(with(Clean, 7, "; AB")), "b.bse:2:4: the line begins with 、"},
      {book(with(Clean, 2, "\" AB")), "b.bse:1:3: the line begins with ・"},
      {book(with(Clean, 3, "-2  AB")), "b.bse:1:4: the line begins with 』"},
      {book(with(Clean, 3, "DE  AB")), "b.bse:1:4: a number goes on from the line before without its number sign"},
      {book(with(Clean, 6, "AB cd")), "b.bse:2:3: byte 0x63 at cell 4 is no cell"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.finding);
    const RunResult r = check(c.bytes);
    EXPECT_EQ(1, r.status) << r.err;
    EXPECT_EQ(c.finding + "\n1 finding\n", r.out);
  }
}

TEST_F(CheckTool, WithTheRecordDoubtsAndPagesNotProofreadAreFindings) {
  writeFile(dir.file("b.bse"), book(Clean));
  BookText b;
  std::string error;
  ASSERT_TRUE(readBookText(dir.file("b.bse").c_str(), b, error));
  ProofRecord record;
  record.book = b.identity;
  record.lines.push_back({1, 2, Clean[1], 1, "米と", "", {{3, 3, "米", "コメ", "ambiguous", {{"ベイ", "\"&B"}}}}});
  record.pages = {{1, PageState::Checked, ""}, {2, PageState::Unsure, "図を確かめる"}};
  writeFile(dir.file("b.bse.proof"), proofRecordText(record) + "{\"page\":\n");

  const RunResult r = runProgramIn(dir.path(), toolPath(), {"--proof", "b.bse"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("b.bse:1:2: doubtful reading not settled: 米 read コメ (cell 3)\n"
            "b.bse:2:1: page not 校正済み (要確認): 図を確かめる\n"
            "2 findings\n",
            r.out);
  EXPECT_NE(std::string::npos, r.err.find("b.bse.proof:5: not a JSON object")) << r.err;  // named, the rest used

  const RunResult quiet = runProgramIn(dir.path(), toolPath(), {"--proof", "--quiet", "b.bse"});
  EXPECT_EQ(1, quiet.status);
  EXPECT_EQ("2 findings\n", quiet.out);
  EXPECT_EQ(0, runProgramIn(dir.path(), toolPath(), {"b.bse"}).status);  // without --proof the book is clean
}

TEST_F(CheckTool, AFileThatCannotBeReadGivesTwoAndTheOthersAreStillChecked) {
  writeFile(dir.file("bad.bse"), book(with(Clean, 2, "4")));
  writeFile(dir.file("short.bse"), "not a header\r\n");
  const RunResult r = runProgramIn(dir.path(), toolPath(), {"missing.bse", "short.bse", "bad.bse"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("bad.bse:1:3: the line begins with 。\n1 finding\n", r.out);
  EXPECT_NE(std::string::npos, r.err.find("missing.bse: cannot be read")) << r.err;
  EXPECT_NE(std::string::npos, r.err.find("short.bse: no BASE header")) << r.err;
  // --proof without a record beside the book.
  EXPECT_EQ(2, runProgramIn(dir.path(), toolPath(), {"--proof", "bad.bse"}).status);
  EXPECT_EQ(2, runProgramIn(dir.path(), toolPath(), {"--nothing", "bad.bse"}).status);
  const RunResult help = runProgramIn(dir.path(), toolPath(), {"--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_NE(std::string::npos, help.out.find("Usage: tactiko-check")) << help.out;
  const RunResult version = runProgramIn(dir.path(), toolPath(), {"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_NE(std::string::npos, version.out.find("1.55")) << version.out;
}
