// tests/kana/kana_book_test.cpp - a structured text laid out as a braille book by tactiko-kana -b,
// read back through tactiko /R and re-laid by tactiko-layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "services/book_rules.h"
#include "services/book_text.h"
#include "services/proof_record.h"
#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

constexpr char UniDic[] = "/var/lib/mecab/dic/unidic";

std::string toolDir() { return std::filesystem::path(TACTIKO_EXE).parent_path().string(); }
std::string kanaPath() { return toolDir() + "/tactiko-kana"; }
std::string layoutPath() { return toolDir() + "/tactiko-layout"; }

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

constexpr char ShortBook[] =
    "# 第一章　はじまり\n"
    "<<p.1>>\n"
    "今日は学校へ行きます。お父さんは「ありがとう」と言った。日本点字図書館は東京都新宿区にある。\n"
    "\n"
    "## 学校の話\n"
    "学校は駅の近くにあります。先生は優しい人です。\n"
    "<<p.2>>\n"
    "友達と一緒に本を読みました。図書館には本がたくさんあります。\n"
    "### 小さな見出し\n"
    "短い行。\n";

class KanaBook : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kanaPath())) GTEST_SKIP() << "tactiko-kana is not built (no MeCab)";
    if (!std::filesystem::exists(std::string(UniDic) + "/dicrc")) GTEST_SKIP() << "UniDic is not installed";
  }
  RunResult kana(std::vector<std::string> args) const {
    args.insert(args.begin(), {"-d", UniDic});
    return runProgramIn(dir.path(), kanaPath(), args);
  }
  // The pages of a BASE file as /R writes them (UTF-8), the text lines of each page.
  std::vector<std::vector<std::string>> rendered(const std::string& base) const {
    const RunResult r = runProgramIn(dir.path(), TACTIKO_EXE, {"/R", base, "back.txt"});
    EXPECT_EQ(0, r.status) << r.out;
    const std::string text = utf8(readFile(dir.file("back.txt")));
    std::vector<std::vector<std::string>> pages;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) {
      const std::string line = text.substr(from, at - from);
      if (line.rfind("$P", 0) == 0) pages.emplace_back();
      else if (!pages.empty()) pages.back().push_back(line);
    }
    return pages;
  }
  TempDir dir;
};

int pagesOf(const ProofRecord& record) { return record.lines.empty() ? 0 : record.lines.back().page; }

const ProofPage* findProofPage(const ProofRecord& record, int page) {
  for (const ProofPage& p : record.pages) {
    if (p.page == page) return &p;
  }
  return nullptr;
}

std::string blanks(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "　";
  return text;
}

}  // namespace

TEST_F(KanaBook, HeadingsParagraphsPageLinesAndContentsThroughTheToolAndBack) {
  writeFile(dir.file("in.txt"), ShortBook);
  const RunResult r = kana({"-l", "3210", "--toc", "--title", "点字の本", "-b", "out.bse", "in.txt", "out.txt"});
  ASSERT_EQ(0, r.status) << r.err;
  const std::vector<BookPage> pages = readBookPages(dir.file("out.bse"));
  ASSERT_EQ(4u, pages.size());
  EXPECT_EQ(std::vector<std::string>{}, bookFaults(pages, 32));

  const auto back = rendered("out.bse");
  ASSERT_EQ(4u, back.size());
  EXPECT_EQ(blanks(12) + "テンジノ　ホン↓", back[0][2]);                       // the title page
  EXPECT_EQ(blanks(12) + "ダイ１カン↓", back[0][4]);
  EXPECT_EQ(blanks(8) + "モクジ↓", back[1][1]);                                // contents on page 2
  EXPECT_TRUE(back[1][2].rfind(blanks(2) + "ダイ１ショー　ハジマリ", 0) == 0 && has(back[1][2], "　３↓")) << back[1][2];
  EXPECT_TRUE(has(back[1][4], "チイサナ　ミダシ") && has(back[1][4], "　４↓")) << back[1][4];
  // Page 3: print pages 1 to 2 and the braille page number; the headings by level.
  EXPECT_EQ(blanks(23) + "１～２　３↓", back[2][0]);
  EXPECT_EQ(blanks(8) + "ダイ１ショー　ハジマリ↓", back[2][1]);
  EXPECT_EQ(blanks(2) + "キョーワ　ガッコーエ　イキマス。オトーサンワ↓", back[2][2]);
  EXPECT_EQ(blanks(6) + "ガッコーノ　ハナシ↓", back[2][6]);
  EXPECT_EQ("↓", back[2][5]) << "the blank line before the heading";
  // Page 4: the running head, print page 2 again (it runs on), the level-3 heading.
  EXPECT_EQ("ダイ１ショー　ハジマリ" + blanks(13) + "２　４↓", back[3][0]);
  EXPECT_EQ(blanks(4) + "チイサナ　ミダシ↓", back[3][3]);

  // OUT.TXT holds the same pages: tactiko /N makes the same file of it, which the record
  // --proof writes without -b describes.
  ASSERT_EQ(0, kana({"-l", "3210", "--toc", "--title", "点字の本", "--proof", "two.bse.proof", "in.txt", "out.txt"}).status);
  ASSERT_EQ(0, runProgramIn(dir.path(), TACTIKO_EXE, {"/N3210", "out.txt", "two.bse"}).status);
  EXPECT_EQ(readFile(dir.file("out.bse")), readFile(dir.file("two.bse")));
  BookText two;
  std::string error;
  ASSERT_TRUE(readBookText(dir.file("two.bse").c_str(), two, error)) << error;
  const ProofReading reading = readProofRecord(readFile(dir.file("two.bse.proof")), two, "two.bse.proof");
  EXPECT_TRUE(reading.sameBook);
  EXPECT_EQ(std::vector<std::string>{}, reading.problems);
  EXPECT_EQ(pages.size(), readBookPages(dir.file("two.bse")).size());
}

TEST_F(KanaBook, AHeadingWithNoRoomBehindItMovesToTheNextPage) {
  // On 32 x 6 the level-2 heading would stand on the page's last line.
  writeFile(dir.file("in.txt"),
            "今日は学校へ行きます。お父さんは「ありがとう」と言った。日本点字図書館は東京都新宿区にある。\n"
            "## 学校の話\n"
            "学校は駅の近くにあります。\n");
  ASSERT_EQ(0, kana({"-l", "3206", "-b", "out.bse", "in.txt", "out.txt"}).status);
  const auto back = rendered("out.bse");
  ASSERT_EQ(2u, back.size());
  EXPECT_EQ("　　↓", back[0][5]) << "the rest of the page is left blank";
  EXPECT_EQ(blanks(6) + "ガッコーノ　ハナシ↓", back[1][1]);
  EXPECT_EQ(std::vector<std::string>{}, bookFaults(readBookPages(dir.file("out.bse")), 32));
}

TEST_F(KanaBook, VolumesOfAtMostNPagesEachWithItsContentsNumberedFromOne) {
  std::string text;
  for (int chapter = 1; chapter <= 7; ++chapter) {
    text += "# 第" + std::to_string(chapter) + "章\n<<p." + std::to_string(chapter * 10) + ">>\n";
    for (int i = 0; i < 6; ++i) text += "学校は駅の近くにあります。先生は優しい人です。友達と一緒に本を読みました。\n";
  }
  writeFile(dir.file("in.txt"), text);
  const RunResult r = kana({"-l", "3210", "--toc", "--volume-pages", "8", "-b", "book.bse", "in.txt", "out.txt"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_FALSE(fileExists(dir.file("book.bse")));
  int volumes = 0;
  for (int v = 1; fileExists(dir.file("book-" + std::to_string(v) + ".bse")); ++v) {
    SCOPED_TRACE("volume " + std::to_string(v));
    const std::string name = "book-" + std::to_string(v) + ".bse";
    const std::vector<BookPage> pages = readBookPages(dir.file(name));
    EXPECT_LE(pages.size(), 8u);
    EXPECT_EQ(pages.size(), std::stoul(readFile(dir.file(name)).substr(504, 4))) << "the header's page count";
    EXPECT_EQ(std::vector<std::string>{}, bookFaults(pages, 32));  // numbered from 1, contents right
    const auto back = rendered(name);
    EXPECT_EQ(0u, back[0][0].rfind("ダイ" + std::string(v == 1 ? "１" : v == 2 ? "２" : v == 3 ? "３" : "４") + "カン"))
        << back[0][0];
    EXPECT_EQ(blanks(8) + "モクジ↓", back[0][1]);
    volumes = v;
  }
  EXPECT_GE(volumes, 3);
  // Each chapter fills about three pages, so a heading lies in every volume's last quarter: each split falls before one.
  for (int v = 2; v <= volumes; ++v) {
    const std::vector<BookPage> pages = readBookPages(dir.file("book-" + std::to_string(v) + ".bse"));
    std::size_t first = 0;
    while (first < pages.size() && pages[first][1].role == LineRole::Contents) ++first;
    ASSERT_LT(first, pages.size());
    EXPECT_EQ(LineRole::Heading, pages[first][1].role) << "volume " << v << " begins inside a chapter";
  }
}

TEST_F(KanaBook, BadStructureIsReportedWithItsLineAndLaidOutSoundly) {
  writeFile(dir.file("in.txt"),
            "#### 深い見出し\n"
            "<<p.x>>\n"
            "<<p.5>>\n"
            "雨。\n"
            "<<p.3>>\n"
            "本文の#記号。\n");
  const RunResult r = kana({"-l", "3210", "-b", "out.bse", "in.txt", "out.txt"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_TRUE(has(r.err, "in.txt: line 1: a heading of level 4; written as level 3")) << r.err;
  EXPECT_TRUE(has(r.err, "in.txt: line 2: the print page marker <<p.x>> holds no page number; kept as text")) << r.err;
  EXPECT_TRUE(has(r.err, "in.txt: line 5: the print page marker <<p.3>> goes back from page 5; kept as text")) << r.err;
  const auto back = rendered("out.bse");
  ASSERT_EQ(1u, back.size());
  EXPECT_EQ(0u, back[0][1].rfind(blanks(4) + "フカイ　ミダシ")) << back[0][1];
  EXPECT_TRUE(has(back[0][0], "５　１↓")) << back[0][0];
  EXPECT_EQ(std::vector<std::string>{}, bookFaults(readBookPages(dir.file("out.bse")), 32));
  // Without -b there is no page file to split into volumes.
  const RunResult noFile = kana({"--volume-pages", "8", "in.txt", "out2.txt"});
  EXPECT_EQ(1, noFile.status);
  EXPECT_TRUE(has(noFile.err, "give -b OUT.BSE")) << noFile.err;
}

TEST_F(KanaBook, DoubtfulWordsStandAtTheirCellsOnTheBooksLines) {
  // The same sentences as a book and as plain text: each doubt names the same cells.
  const std::string text = "明日は雨です。今日は学校へ行きます。日本点字図書館は東京都新宿区にある。今日は晴れ。\n";
  writeFile(dir.file("book.txt"), "# 今日の話\n<<p.3>>\n" + text);
  writeFile(dir.file("plain.txt"), "今日の話\n" + text);
  ASSERT_EQ(0, kana({"-l", "3222", "-b", "book.bse", "book.txt", "book.out"}).status);
  ASSERT_EQ(0, kana({"-l", "3222", "-b", "plain.bse", "plain.txt", "plain.out"}).status);
  auto doubts = [&](const std::string& name) {
    BookText book;
    std::string error;
    EXPECT_TRUE(readBookText(dir.file(name).c_str(), book, error)) << error;
    const ProofReading reading = readProofRecord(readFile(dir.file(name + ".proof")), book, name);
    EXPECT_EQ(std::vector<std::string>{}, reading.problems);
    std::vector<std::string> found;
    for (const ProofLine& line : reading.record.lines) {
      for (const ProofDoubt& d : line.doubts) {
        found.push_back(d.word + " " + d.reading + " [" + line.cells.substr(d.cell - 1, d.length) + "]");
      }
    }
    return found;
  };
  const std::vector<std::string> inBook = doubts("book.bse");
  EXPECT_GE(inBook.size(), 4u);
  EXPECT_EQ(doubts("plain.bse"), inBook);
}

TEST_F(KanaBook, ACharacterNoTableWritesIsToldWithItsLineAndIsADoubtOfTheRecord) {
  // α has no braille form, ★ has one; the column counts the heading's "# " as printed
  writeFile(dir.file("book.txt"), "# α線の話\n<<p.1>>\n★とα線。\n");
  const RunResult r = kana({"--check", "check.txt", "-b", "book.bse", "book.txt", "book.out"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_TRUE(has(r.err, "book.txt: line 1, column 3: α has no braille form in the tables; it is left out")) << r.err;
  EXPECT_TRUE(has(r.err, "book.txt: line 3, column 3: α has no braille form in the tables; it is left out")) << r.err;
  EXPECT_FALSE(has(r.err, "★")) << r.err;
  const std::string check = readFile(dir.file("check.txt"));
  EXPECT_TRUE(has(check, "1:3\tα\tα\tno braille table writes it")) << check;
  EXPECT_TRUE(has(check, "3:3\tα\tα\tno braille table writes it")) << check;
  BookText book;
  std::string error;
  ASSERT_TRUE(readBookText(dir.file("book.bse").c_str(), book, error)) << error;
  const ProofReading reading = readProofRecord(readFile(dir.file("book.bse.proof")), book, "book.bse");
  EXPECT_EQ(std::vector<std::string>{}, reading.problems);
  int unwritable = 0;
  for (const ProofLine& line : reading.record.lines) {
    for (const ProofDoubt& d : line.doubts) unwritable += d.word == "α" ? 1 : 0;
  }
  EXPECT_EQ(2, unwritable);
}

TEST_F(KanaBook, ReLaidTheBookKeepsItsDoubtsPageStatesAndNotes) {
  if (!std::filesystem::exists(layoutPath())) GTEST_SKIP() << "tactiko-layout is not built";
  std::string text = "# 今日の話\n";
  for (int i = 0; i < 12; ++i) text += "明日は雨です。今日は学校へ行きます。日本点字図書館は東京都新宿区にある。\n";
  writeFile(dir.file("in.txt"), text);
  ASSERT_EQ(0, kana({"-l", "3222", "-b", "a.bse", "in.txt", "out.txt"}).status);
  auto read = [&](const std::string& name) {
    BookText book;
    std::string error;
    EXPECT_TRUE(readBookText(dir.file(name).c_str(), book, error)) << error;
    ProofReading reading = readProofRecord(readFile(dir.file(name + ".proof")), book, name);
    EXPECT_TRUE(reading.usable && reading.sameBook);
    EXPECT_EQ(std::vector<std::string>{}, reading.problems);
    return reading.record;
  };
  auto doubts = [](const ProofRecord& record) {
    std::multiset<std::string> found;
    for (const ProofLine& line : record.lines) {
      for (const ProofDoubt& d : line.doubts) found.insert(d.word + " [" + line.cells.substr(d.cell - 1, d.length) + "]");
    }
    return found;
  };
  // Page 1 proofread, with a note; page 2 to be looked at.
  ProofRecord a = read("a.bse");
  ASSERT_GE(pagesOf(a), 2);
  a.pages = {{1, PageState::Checked, "図を確かめた"}, {2, PageState::Unsure, ""}};
  writeFile(dir.file("a.bse.proof"), proofRecordText(a));
  ASSERT_EQ(0, runProgramIn(dir.path(), layoutPath(), {"a.bse", "b.bse", "3218"}).status);
  const ProofRecord b = read("b.bse");
  EXPECT_GE(doubts(a).size(), 24u);
  EXPECT_EQ(doubts(a), doubts(b));
  const ProofPage* first = findProofPage(b, 1);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(PageState::Checked, first->state) << "page 1 holds lines of the old page 1 only";
  EXPECT_EQ("図を確かめた", first->note);
  bool unsure = false;
  for (const ProofPage& page : b.pages) unsure = unsure || page.state == PageState::Unsure;
  EXPECT_TRUE(unsure);
}

TEST_F(KanaBook, ReLaidAt3218AndBackTheBookKeepsItsRulesAndText) {
  if (!std::filesystem::exists(layoutPath())) GTEST_SKIP() << "tactiko-layout is not built";
  std::string text = ShortBook;
  for (int i = 0; i < 4; ++i) text += "## 続きの話\n学校は駅の近くにあります。先生は優しい人です。友達と一緒に本を読みました。\n";
  writeFile(dir.file("in.txt"), text);
  ASSERT_EQ(0, kana({"-l", "3222", "--toc", "--title", "点字の本", "-b", "a.bse", "in.txt", "out.txt"}).status);
  ASSERT_EQ(0, runProgramIn(dir.path(), layoutPath(), {"a.bse", "b.bse", "3218"}).status);
  ASSERT_EQ(0, runProgramIn(dir.path(), layoutPath(), {"b.bse", "c.bse", "3222"}).status);
  const std::vector<BookPage> a = readBookPages(dir.file("a.bse")), b = readBookPages(dir.file("b.bse")),
                              c = readBookPages(dir.file("c.bse"));
  ASSERT_FALSE(b.empty());
  EXPECT_EQ(std::vector<std::string>{}, bookFaults(b, 32));
  EXPECT_EQ(std::vector<std::string>{}, bookFaults(c, 32));
  EXPECT_EQ(bookTexts(a), bookTexts(b));
  EXPECT_EQ(bookTexts(a), bookTexts(c));
  EXPECT_EQ(readFile(dir.file("a.bse")), readFile(dir.file("c.bse"))) << "the same layout gives the same book";

  // tactiko-diff, which leaves page lines and the layout out, finds the text unchanged; the
  // contents, whose numbers follow the layout, are left out of this book.
  const std::string diff = toolDir() + "/tactiko-diff";
  if (!std::filesystem::exists(diff)) GTEST_SKIP() << "tactiko-diff is not built";
  ASSERT_EQ(0, kana({"-l", "3222", "--title", "点字の本", "-b", "p.bse", "in.txt", "out.txt"}).status);
  ASSERT_EQ(0, runProgramIn(dir.path(), layoutPath(), {"p.bse", "q.bse", "3218"}).status);
  const RunResult same = runProgramIn(dir.path(), diff, {"p.bse", "q.bse"});
  EXPECT_EQ(0, same.status) << utf8(same.out);
  EXPECT_EQ(0, runProgramIn(dir.path(), diff, {"a.bse", "c.bse"}).status);
  EXPECT_EQ(1, runProgramIn(dir.path(), diff, {"a.bse", "b.bse"}).status) << "the contents' numbers changed";
}
