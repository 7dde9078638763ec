// tests/e2e/editor_session_test.cpp - whole editor sessions: the screen and the file they leave.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

const std::string Banner = sjis("TACTIKO Version 1.55  点字ページファイル (BASE) の入力・編集・変換\n");
const std::string PageLine = std::string(27, ' ') + "#\r\n";

std::string header(const std::string& pages, const std::string& layout = "3222") {
  return std::string(504, ' ') + pages + layout + "\r\n";
}

std::string newFileStart(const std::string& name) {
  return Banner + sjis("入力した点字を全角文字で表示します. 終了は ';' $99 -99 です.\n"
                       "ファイル: " + name + "\n入力モードです.\nページ行に書き込みます.\n"
                       "桁行数は32ます22行, 現在地は1ページ 1行 1桁です.\n");
}

// The lines under a heading line of the sandbox's COMMAND.DAT, as the program prints them.
std::string helpSection(const Sandbox& box, const std::string& heading) {
  const std::string file = box.read("COMMAND.DAT");
  const std::size_t start = file.find(heading + "\r\n") + heading.size() + 2;
  const std::size_t end = file.find("\r\n#", start);
  std::string text;
  for (char c : file.substr(start, end + 2 - start)) {
    if (c != '\r') text += c;
  }
  return text;
}

std::string repeat(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

// Two cells and a line break, a cell and a page break, page lines switched on, then 33
// cells that wrap after 32.
const std::string Typed = "1.12./\n14.*\n$22\n" + repeat("1.", 33) + "\n";

const std::string TypedScreen =
    sjis("1\nアイ↓\n"
         "2\nウ改ページ\n"
         "ページ行に書き込みません.\n"
         "1\n" + repeat("ア", 32) + "↓\nア\n");

const std::string TypedFile = header("0002") + "AB\r\n" + "C  \r\n" + repeat("  \r\n", 20) + PageLine +
                              std::string(32, 'A') + "\r\nA\r\n";

// LOG.DAT keeps the absolute path of the edited file.
std::string canonical(const std::string& path) { return std::filesystem::canonical(path).string(); }

}  // namespace

TEST(EditorSession, NewFileTypedAndEndedBySemicolon) {
  Sandbox box;
  const RunResult run = box.run({"NEW.BSE"}, Typed + ";\n");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(newFileStart("NEW.BSE") + TypedScreen + sjis("3\n\n\nPAGE=2\n終了しました.\n"), run.out);
  EXPECT_EQ(TypedFile, box.read("NEW.BSE"));
  EXPECT_EQ(canonical(box.path("NEW.BSE")), box.read("LOG.DAT"));
}

TEST(EditorSession, TheEndCommandEndsExactlyLikeASemicolon) {
  Sandbox box;
  for (const char* ender : {"$99\n", "-99\n"}) {
    SCOPED_TRACE(ender);
    std::remove(box.path("NEW.BSE").c_str());
    const RunResult run = box.run({"NEW.BSE"}, Typed + ender + "1.\n");
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(newFileStart("NEW.BSE") + TypedScreen + sjis("3\n\n\nPAGE=2\n終了しました.\n"), run.out);
    EXPECT_EQ(TypedFile, box.read("NEW.BSE"));
  }
}

TEST(EditorSession, TheEndOfInputClosesTheLastLineAndCountsThePages) {
  Sandbox box;
  const RunResult run = box.run({"NEW.BSE"}, Typed);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(newFileStart("NEW.BSE") + TypedScreen + sjis("\nPAGE=2\n終了しました.\n"), run.out);
  EXPECT_EQ(TypedFile, box.read("NEW.BSE"));
  EXPECT_EQ(canonical(box.path("NEW.BSE")), box.read("LOG.DAT"));
}

TEST(EditorSession, BrowseModeEndLeavesThePageCountAndStillRecordsTheFile) {
  Sandbox box;
  const std::string file = header("0005") + "AB\r\n";
  box.write("OLD.BSE", file);
  const RunResult run = box.run({"OLD.BSE"}, "$8\n\t1.\n;\n");
  EXPECT_EQ(0, run.status);
  EXPECT_NE(std::string::npos, run.out.find(sjis("閲覧モードです.\n1\n終了しました.\n")));
  EXPECT_EQ(std::string::npos, run.out.find("PAGE="));
  EXPECT_EQ(file, box.read("OLD.BSE"));
  EXPECT_EQ(canonical(box.path("OLD.BSE")), box.read("LOG.DAT"));
}

// The fixture's sections end with 90, so section 97 is printed and then refused.
TEST(EditorSession, HelpAndFailedCommandsEachGetOneLine) {
  Sandbox box;
  const RunResult run = box.run({"NEW.BSE"}, "$H\n$0\n$101\n$9\n$2\n$3\n$8\n");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(newFileStart("NEW.BSE") + helpSection(box, sjis("#97 エディタのコマンド")) + "?\n" + helpSection(box, "#0") + "\n" +
                sjis("?\n?\n"
                     "編集中のファイル名は NEW.BSE です.\n"
                     "ファイルサイズは 514 バイトです.ファイルの最終位置は1ページ1行1桁です.\n"
                     "入力モードです.\n"
                     "PAGE=1\n終了しました.\n"),
            run.out);
  EXPECT_EQ(header("0001"), box.read("NEW.BSE"));
}

namespace {

// Three pages of 22 lines: "A" on page 1, "B" on page 2, "CC" on page 3.
std::string threePages() {
  return header("0003") + repeat("A\r\n", 22) + repeat("B\r\n", 22) + repeat("CC\r\n", 22);
}

// The page numbers of the page headers that browse mode printed, in order.
std::string pagesShown(const std::string& out) {
  const std::string mark = sjis("ページ=");
  std::string pages;
  for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) {
    pages += out.substr(at + mark.size(), out.find('\n', at) - at - mark.size()) + " ";
  }
  return pages;
}

}  // namespace

TEST(EditorSession, BrowseLinesPlusSlashAndStarShowTheCurrentPreviousAndNextPage) {
  Sandbox box;
  box.write("OLD.BSE", threePages());
  const RunResult run = box.run({"OLD.BSE"}, "2\n+\n/\n*\n/\n/\n;\n");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("2 2 1 2 1 1 ", pagesShown(run.out));
  EXPECT_EQ(threePages(), box.read("OLD.BSE"));
}

TEST(EditorSession, InputModeAfterBrowsingOverwritesFromThePageStartAndCorruptsNothing) {
  Sandbox box;
  box.write("OLD.BSE", threePages());
  const RunResult run = box.run({"OLD.BSE"}, "3\n$24\n12.\n");
  EXPECT_EQ(0, run.status);
  EXPECT_NE(std::string::npos, run.out.find(sjis("編集モードです.\n1\nイ\n")));
  std::string expected = threePages();
  expected[514 + 22 * 3 + 22 * 3] = 'B';  // the first cell of page 3
  EXPECT_EQ(expected, box.read("OLD.BSE"));
  EXPECT_NE(std::string::npos, run.out.find("PAGE=3\n"));
}
