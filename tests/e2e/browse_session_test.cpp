// tests/e2e/browse_session_test.cpp - browse mode as a user drives it: pages, moves, W and Z.
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

std::string repeat(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

// Page 1 holds 22 lines "A", page 2 22 lines "B", page 3 five lines "C".
const std::string Body = repeat("A\r\n", 22) + repeat("B\r\n", 22) + repeat("C\r\n", 5);
const std::string Book = baseHeader(3) + Body;
const std::string Page1 = sjis("ページ=1\n" + repeat("ア\n", 22));
const std::string Page2 = sjis("ページ=2\n" + repeat("イ\n", 22));
const std::string Page3 = sjis("ページ=3\n" + repeat("ウ\n", 5));

// What the session printed between the editor start and the closing message.
std::string browsed(const RunResult& run) {
  const std::string start = sjis("現在地は1ページ 1行 1桁です.\n");
  const std::string end = sjis("終了しました.\n");
  const std::size_t from = run.out.find(start);
  if (from == std::string::npos || run.out.size() < from + start.size() + end.size()) return "(no editor start)";
  const std::size_t body = from + start.size();
  if (run.out.compare(run.out.size() - end.size(), end.size(), end) != 0) return "(no closing message)";
  return run.out.substr(body, run.out.size() - end.size() - body);
}

// Help section 98 as the sandbox's COMMAND.DAT holds it.
std::string browseHelp(const Sandbox& box) {
  const std::string file = box.read("COMMAND.DAT");
  const std::size_t start = file.find("\r\n", file.find("#98")) + 2;
  const std::size_t end = file.find("\r\n#", start);
  std::string text;
  for (char c : file.substr(start, end + 2 - start)) {
    if (c != '\r') text += c;
  }
  return text;
}

RunResult session(const Sandbox& box, const std::string& input) {
  box.write("BOOK.BSE", Book);
  return box.run({"BOOK.BSE"}, input);
}

}  // namespace

TEST(BrowseSession, PageNumbersShowTheirPages) {
  Sandbox box;
  const RunResult run = session(box, "0\n1\n3\n2\n9\n");
  EXPECT_EQ(0, run.status);
  // Beyond the last page: the header of the page at the end of the file, and no lines.
  EXPECT_EQ(Page1 + Page1 + Page3 + Page2 + sjis("ページ=3\n"), browsed(run)) << utf8(run.out);
  EXPECT_EQ(Book, box.read("BOOK.BSE"));  // browse mode leaves even the page count alone
}

TEST(BrowseSession, PlusSlashAndStarMoveFromTheCurrentPage) {
  Sandbox box;
  const RunResult run = session(box, "+\n*\n*\n+\n/\n/\n/\n*\n");
  EXPECT_EQ(Page1 + Page2 + Page3 + Page3 + Page2 + Page1 + Page1 + Page2, browsed(run)) << utf8(run.out);
}

TEST(BrowseSession, LettersInEitherCase) {
  Sandbox box;
  const std::string help = browseHelp(box);
  ASSERT_FALSE(help.empty());
  const RunResult run = session(box, "Q\nq\nz\n2\n");
  EXPECT_EQ(help + help + sjis("ファイルの末尾です. 3ページ6行1桁です.\nページ=3\n") + Page2, browsed(run))
      << utf8(run.out);
  EXPECT_EQ(Book, box.read("BOOK.BSE"));
}

TEST(BrowseSession, WOnAFullLastPageAppendsOnTheNextPage) {
  Sandbox box;
  const std::string twoPages = baseHeader(1) + repeat("A\r\n", 22) + repeat("B\r\n", 22);
  box.write("BOOK.BSE", twoPages);
  const RunResult run = box.run({"BOOK.BSE"}, "w\n1.12./\n");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(0u, browsed(run).find(sjis("ファイルの末尾に書き込みます. 3ページ1行1桁です.\n1\nアイ↓\n")))
      << utf8(run.out);
  // Input mode at the end: the page count is written.
  EXPECT_EQ(baseHeader(3) + twoPages.substr(514) + "AB\r\n", box.read("BOOK.BSE"));
}

TEST(BrowseSession, ZShowsTheEndAndStaysInBrowseMode) {
  Sandbox box;
  const RunResult run = session(box, "Z\n1.\n");
  // The typed cell is not a browse line that writes: in browse mode a digit shows a page.
  EXPECT_EQ(sjis("ファイルの末尾です. 3ページ6行1桁です.\nページ=3\n") + Page1, browsed(run)) << utf8(run.out);
  EXPECT_EQ(Book, box.read("BOOK.BSE"));
}

TEST(BrowseSession, AnythingElseShowsTheFirstPage) {
  Sandbox box;
  const RunResult run = session(box, "3\n x\n!\n" + sjis("あ") + "\n");
  EXPECT_EQ(Page3 + Page1 + Page1 + Page1, browsed(run)) << utf8(run.out);
}
