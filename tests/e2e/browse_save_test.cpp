// tests/e2e/browse_save_test.cpp - V, B and G in browse sessions, their refusals and failures.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "support/files.h"
#include "support/sandbox.h"
#include "support/small_disk.h"
#include "support/sjis.h"

namespace {

std::string repeat(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

const std::string FortyFour = repeat("A\r\n", 22) + repeat("B\r\n", 22);
const std::string ThreePages = repeat("A\r\n", 22) + repeat("BB\r\n", 22) + repeat("C\r\n", 21) + "\r\n";
const std::string Saved = sjis("保存しました.\n");

bool has(const RunResult& run, const std::string& utf8Text) {
  return run.out.find(sjis(utf8Text)) != std::string::npos;
}

RunResult edit(const Sandbox& box, const std::string& body, const std::string& input) {
  box.write("BOOK.BSE", baseHeader(3) + body);
  return box.run({"BOOK.BSE"}, input);
}

}  // namespace

TEST(BrowseSaveText, WholeFileThenPlusShowsTheLastPage) {
  Sandbox box;
  const RunResult run = edit(box, FortyFour, "V\nALL.TXT\n+\n");
  EXPECT_EQ(0, run.status);
  EXPECT_TRUE(has(run, "ファイル全体の内容をテキストファイルに保存します.\nテキストファイル名?\n"
                       "2ページ, 274バイト.\n保存しました.\nページ=2\n" + repeat("イ\n", 22)))
      << utf8(run.out);
  EXPECT_EQ(crlf(sjis("$P1\n" + repeat("ア↓\n", 22) + "$P2\n" + repeat("イ↓\n", 22))), box.read("ALL.TXT"));
  EXPECT_EQ(baseHeader(3) + FortyFour, box.read("BOOK.BSE"));
}

TEST(BrowseSaveText, OnePageAndAPageThatDoesNotExist) {
  Sandbox box;
  const RunResult run = edit(box, FortyFour, "v 2\nP2.TXT\nV5\nP5.TXT\n");
  EXPECT_TRUE(has(run, "2ページ目の内容をテキストファイルに保存します.\nテキストファイル名?\n"
                       "2ページ目, 137バイト.\n保存しました.\n"))
      << utf8(run.out);
  EXPECT_EQ(crlf(sjis("$P2\n" + repeat("イ↓\n", 22))), box.read("P2.TXT"));
  EXPECT_TRUE(has(run, "5ページ目, 0バイト.\n保存しました.\n")) << utf8(run.out);
  EXPECT_EQ("", box.read("P5.TXT"));
}

TEST(BrowseSaveText, RefusalsChangeNothing) {
  Sandbox box;
  const RunResult run = edit(box, FortyFour, "V\nNO/SUCH.TXT\nV\nBOOK.BSE\nV2\n./BOOK.BSE\nV\n/dev/full\n1\n");
  const std::string asked = "ファイル全体の内容をテキストファイルに保存します.\nテキストファイル名?\n";
  EXPECT_TRUE(has(run, asked + "ファイルを作れません.\n" + asked + "編集中のファイルには保存できません.\n"
                       "2ページ目の内容をテキストファイルに保存します.\nテキストファイル名?\n"
                       "編集中のファイルには保存できません.\n" +
                       asked + "ファイルに書き込めませんでした.\nページ=1\n"))
      << utf8(run.out);
  EXPECT_EQ(std::string::npos, run.out.find(Saved));
  EXPECT_EQ(baseHeader(3) + FortyFour, box.read("BOOK.BSE"));
}

TEST(BrowseSaveText, ANameLongerThanTheBufferIsRefusedWhole) {
  // Cut at 255 bytes it would name another file, and its rest would be read as a page number.
  Sandbox box;
  const std::string name(300, 'A');
  const RunResult run = edit(box, FortyFour, "V\n" + name + "\n1\n");
  EXPECT_TRUE(has(run, "テキストファイル名?\nファイル名が長すぎます (255 バイトまで).\nページ=1\n")) << utf8(run.out);
  EXPECT_FALSE(box.exists(name.substr(0, 255)));
}

TEST(BrowseSaveBraille, WholeFileAndOnePageByteForByte) {
  Sandbox box;
  const RunResult run = edit(box, ThreePages, "B\nALL.BSE\nb0\nZERO.BSE\nB2\nP2.BSE\n");
  const std::string book = baseHeader(3) + ThreePages;
  const std::string whole = std::to_string(book.size());
  EXPECT_TRUE(has(run, "ファイル全体の内容を点字ファイルに保存します.\n点字ファイル名?\n3ページ, " + whole +
                       "バイト.\n保存しました.\n"))
      << utf8(run.out);
  EXPECT_EQ(book, box.read("ALL.BSE"));
  EXPECT_EQ(book, box.read("ZERO.BSE"));
  const std::string page2 = baseHeader(1) + repeat("BB\r\n", 22);  // its header counts its own page
  EXPECT_TRUE(has(run, "2ページ目の内容を点字ファイルに保存します.\n点字ファイル名?\n2ページ目, " +
                       std::to_string(page2.size()) + "バイト.\n保存しました.\n"))
      << utf8(run.out);
  EXPECT_EQ(514u + 22 * 4, page2.size());
  EXPECT_EQ(page2, box.read("P2.BSE"));
  EXPECT_EQ(book, box.read("BOOK.BSE"));
}

TEST(BrowseSaveBraille, TheEditedFileAndAFullDiskAreRefused) {
  Sandbox box;
  ASSERT_EQ(0, ::symlink("BOOK.BSE", box.path("ALIAS.BSE").c_str()));
  const RunResult run = edit(box, ThreePages, "B\nALIAS.BSE\nB1\n/dev/full\n");
  EXPECT_TRUE(has(run, "点字ファイル名?\n編集中のファイルには保存できません.\n")) << utf8(run.out);
  EXPECT_TRUE(has(run, "点字ファイル名?\nファイルに書き込めませんでした.\n")) << utf8(run.out);
  EXPECT_EQ(std::string::npos, run.out.find(Saved));
  EXPECT_EQ(baseHeader(3) + ThreePages, box.read("BOOK.BSE"));
}

TEST(BrowsePageLines, EveryPageOfAFortyFourLineFile) {
  Sandbox box;
  const RunResult run = edit(box, FortyFour, "G\n3\n");
  EXPECT_TRUE(has(run, "全てのページにページ行を挿入します.\n保存しました.\nページ=3\n　　\nイ\nイ\n"))
      << utf8(run.out);
  const std::string pageLine = "  \r\n";
  EXPECT_EQ(baseHeader(3) + pageLine + repeat("A\r\n", 21) + pageLine + "A\r\n" + repeat("B\r\n", 20) + pageLine +
                repeat("B\r\n", 2),
            box.read("BOOK.BSE"));
  EXPECT_EQ(514u + FortyFour.size() + 12, box.read("BOOK.BSE").size());
}

TEST(BrowsePageLines, PagesAppendedAfterGOpenWithTheirPageLine) {
  Sandbox box;
  // G, then W and 30 lines more: the third page, begun by typing, opens with a page line too.
  const RunResult run = edit(box, FortyFour, "G\nW\n" + repeat("1.12./\n", 30) + ";\n");
  ASSERT_EQ(0, run.status) << utf8(run.out);
  const std::string file = box.read("BOOK.BSE");
  std::vector<std::string> lines;
  for (std::size_t at = 514, end; (end = file.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(file.substr(at, end - at));
  }
  ASSERT_EQ(44u + 3 + 30 + 1, lines.size());  // 44 lines, 3 inserted by G, 30 typed, 1 opening page 4
  for (std::size_t page = 0; page * 22 < lines.size(); ++page) {
    SCOPED_TRACE(page + 1);
    const std::string& first = lines[page * 22];
    EXPECT_TRUE(first[0] == ' ' && first.find_first_not_of(" #ABCDEFGHIJ") == std::string::npos) << first;
  }
  EXPECT_EQ("AB", lines[3 * 22 + 1]);  // the typed lines go on behind the page line
}

TEST(BrowsePageLines, FirstPageAndAHeaderOnlyFile) {
  Sandbox box;
  const RunResult first = edit(box, FortyFour, "g1\n");
  EXPECT_TRUE(has(first, "1ページ目にページ行を挿入します.\n保存しました.\n")) << utf8(first.out);
  EXPECT_EQ(baseHeader(3) + "  \r\n" + FortyFour, box.read("BOOK.BSE"));

  const RunResult empty = edit(box, "", "G\n");
  EXPECT_TRUE(has(empty, "全てのページにページ行を挿入します.\n保存しました.\n")) << utf8(empty.out);
  EXPECT_EQ(baseHeader(1), box.read("BOOK.BSE"));  // G changed the file: the stale count of 3 goes
}

TEST(BrowsePageLines, AFullDiskLeavesTheBookAsItWas) {
  SmallDisk disk(64);
  if (!disk.ok()) GTEST_SKIP() << "mounting a small disk needs root";
  Sandbox box;
  writeFile(disk.path("BOOK.BSE"), baseHeader(3) + FortyFour);
  disk.fill("FILLER");
  const RunResult run = box.run({disk.path("BOOK.BSE")}, "G\n");
  EXPECT_TRUE(has(run, "全てのページにページ行を挿入します.\nファイルに書き込めませんでした.\n")) << utf8(run.out);
  EXPECT_EQ(std::string::npos, run.out.find(Saved));
  EXPECT_EQ(baseHeader(3) + FortyFour, readFile(disk.path("BOOK.BSE")));
  // No scratch file is left behind, and once there is room G goes through.
  std::remove(disk.path("FILLER").c_str());
  EXPECT_EQ(1u, std::distance(std::filesystem::directory_iterator(disk.path("")), {}));
  const RunResult again = box.run({disk.path("BOOK.BSE")}, "G\n");
  EXPECT_TRUE(has(again, "保存しました.\n")) << utf8(again.out);
  EXPECT_EQ(514u + FortyFour.size() + 12, readFile(disk.path("BOOK.BSE")).size());
}

TEST(BrowsePageLines, AnEndMarkInsideThePageAreaIsRefused) {
  Sandbox box;
  const std::string body = "A\r\n\x1A" "BB\r\n";
  const RunResult run = edit(box, body, "G\n");
  EXPECT_TRUE(has(run, "ファイルの途中に終わりの印 (1Ah) があるので, ページ行を挿入できません.\n")) << utf8(run.out);
  EXPECT_EQ(std::string::npos, run.out.find(Saved));
  EXPECT_EQ(baseHeader(3) + body, box.read("BOOK.BSE"));
}

TEST(BrowsePageLines, KeepsPermissionsAndFollowsALink) {
  Sandbox box;
  box.write("BOOK.BSE", baseHeader(3) + FortyFour);
  ::chmod(box.path("BOOK.BSE").c_str(), 0640);
  ASSERT_EQ(0, ::symlink("BOOK.BSE", box.path("LINK.BSE").c_str()));
  const RunResult run = box.run({"LINK.BSE"}, "G\n");
  EXPECT_TRUE(has(run, "保存しました.\n")) << utf8(run.out);
  struct stat info;
  ASSERT_EQ(0, ::lstat(box.path("LINK.BSE").c_str(), &info));
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(0, ::stat(box.path("BOOK.BSE").c_str(), &info));
  EXPECT_EQ(0640u, info.st_mode & 07777);
  EXPECT_EQ(514u + FortyFour.size() + 12, box.read("BOOK.BSE").size());
}

TEST(BrowseSaveText, TheSavedTextConvertsBackToTheSameCells) {
  // Line 2 ends in a digit, line 3 is a page line (it ends in the number sign): the kana
  // behind each must come back as kana, not as digits behind a new number sign.
  Sandbox box(Sandbox::Data::Shipped);
  const std::string body = "ABC#A\r\nABC\r\n                           #\r\nBA\r\n";
  const RunResult save = edit(box, body, "V\nALL.TXT\n");
  ASSERT_EQ(0, save.status) << utf8(save.out);
  const std::string text = utf8(box.read("ALL.TXT"));
  ASSERT_EQ(0, box.run({"/N", "ALL.TXT", "BACK.BSE"}).status);
  const std::string back = box.read("BACK.BSE");
  ASSERT_GE(back.size(), 514u);
  EXPECT_EQ(body, back.substr(514)) << text;
}
