// tests/editor/browse_test.cpp - page numbers, the browse letters and the page display.
#include "editor/browse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/run_state.h"
#include "platform/console.h"
#include "support/files.h"
#include "support/scratch_refused.h"
#include "support/sjis.h"

namespace {

constexpr char Cells[] =
    "000000 　\n"
    "100000Aア\n"
    "110000Bイ\n"
    "100100Cウ\n"
    "001111#数\n";
constexpr char Display[] = "アイ=愛\n";
constexpr char Help[] = "#97\neditor help\n#98\nbrowse help\n#99\nusage\n";

// Three lines a page: A B C | AB C (empty) | B.
const std::string Body = "A\r\nB\r\nC\r\n" "AB\r\nC\r\n\r\n" "B\r\n";
constexpr long Page2 = 523;
constexpr long Page3 = 532;
constexpr long End = 535;
const std::string FirstPage = sjis("ページ=1\nア\nイ\nウ\n");

class Browse : public testing::Test {
 protected:
  void SetUp() override {
    FixtureTable cells(state.cellTableFile, Cells);
    FixtureTable display(state.zen2zenFile, Display);
    FixtureTable help(state.commandFile, Help);
  }

  // The browse line as the editor loop hands it on; returns the console output.
  std::string browse(const std::string& line, const std::string& input = "") {
    std::string out;
    consoleUseForTest(input, &out);
    browsePageCommand(line.c_str());
    flushConsole();
    return out;
  }

  void openBody(const std::string& body) {
    file_ = std::make_unique<FixtureBrailleFile>(baseHeader(3, 32, 3) + body);
    state.place.linesPerPage = 3;
  }

  std::string contents() const { return file_->contents(); }

 private:
  std::unique_ptr<FixtureBrailleFile> file_;
};

}  // namespace

TEST_F(Browse, PageNumberShowsThatPageAndLeavesTheStreamAtItsStart) {
  openBody(Body);
  const struct {
    const char* input;
    std::string out;
    int page;
    int line;
    long at;
  } cases[] = {
      {"1", FirstPage, 0, 0, 514},
      {"0", FirstPage, 0, 0, 514},
      {"2", sjis("ページ=2\n愛\nウ\n\n"), 1, 0, Page2},
      {"3", sjis("ページ=3\nイ\n"), 2, 0, Page3},
      {" 3", FirstPage, 0, 0, 514},  // not a number line: the blank comes first
      {"9", sjis("ページ=3\n"), 2, 1, End},  // beyond the last page: the end of the file, no lines
      {"!", FirstPage, 0, 0, 514},
      {"\x82\xA0", FirstPage, 0, 0, 514},  // a double-byte character
      {"2x", sjis("ページ=2\n愛\nウ\n\n"), 1, 0, Page2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    state.brailleFile.seek(End);
    EXPECT_EQ(c.out, browse(c.input));
    EXPECT_EQ(c.page, state.place.page);
    EXPECT_EQ(c.line, state.place.line);
    EXPECT_EQ(c.at, state.brailleFile.tell());
    EXPECT_EQ(0, state.editor.inputMode);
  }
}

TEST_F(Browse, EveryLineStartsInFreshModes) {
  // A line end ends number mode: after a line ending in a digit and after a page line
  // (which ends in the number sign) the kana stay kana; a mode left by an earlier
  // rendering does not reach the first line either.
  const struct {
    const char* body;
    std::int16_t modeBefore;
    const char* shown;
  } cases[] = {
      {"#A\r\nABC\r\n", 0, "ページ=1\n数１\n愛ウ\n"},
      {"                           #\r\nBA\r\n", 0, "ページ=1\n　　　　　　　　　　　　　　　　　　　　　　　　　　　数\nイア\n"},
      {"B\r\n", 1, "ページ=1\nイ\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    openBody(c.body);
    state.render.numberMode = c.modeBefore;
    EXPECT_EQ(sjis(c.shown), browse("1"));
    EXPECT_EQ(sjis(c.shown), browse("1"));  // shown again, the same
  }
}

TEST_F(Browse, WAppendsAtTheEndInInputMode) {
  openBody("A\r\nB\r\nC\r\n" "A\r\nB\r\nC\r\n");
  EXPECT_EQ(sjis("ファイルの末尾に書き込みます. 3ページ1行1桁です.\n"), browse("W"));
  EXPECT_EQ(1, state.editor.inputMode);
  EXPECT_EQ(state.brailleFile.length(), state.brailleFile.tell());
  EXPECT_EQ(2, state.place.page);
}

TEST_F(Browse, ZReportsTheEndAndShowsFromThereInBrowseMode) {
  openBody("A\r\nB\r\nC\r\n" "AB");  // the last line has no line end
  EXPECT_EQ(sjis("ファイルの末尾です. 2ページ1行3桁です.\nページ=2\n"), browse("z"));
  EXPECT_EQ(0, state.editor.inputMode);
  EXPECT_EQ(state.brailleFile.length(), state.brailleFile.tell());
  EXPECT_EQ(1, state.place.page);
  EXPECT_EQ(2, state.place.cell);
}

TEST_F(Browse, OtherLettersPrintTheBrowseHelpOnly) {
  openBody(Body);
  for (const char* line : {"Q", "q", "A1", "y"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ("browse help\n", browse(line));
    EXPECT_EQ(0, state.editor.inputMode);
  }
}

TEST_F(Browse, SaveLettersTakeTheNumberBehindThem) {
  openBody(Body);
  const struct {
    const char* line;
    std::string announce;
  } cases[] = {
      {"v 2", sjis("2ページ目の内容をテキストファイルに保存します.\n")},
      {"V", sjis("ファイル全体の内容をテキストファイルに保存します.\n")},
      {"b\t3", sjis("3ページ目の内容を点字ファイルに保存します.\n")},
      {"B0", sjis("ファイル全体の内容を点字ファイルに保存します.\n")},
      {"g1", sjis("1ページ目にページ行を挿入します.\n")},
      {"G", sjis("全てのページにページ行を挿入します.\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // An empty name, and no scratch file to be had: each stops before it changes anything.
    ScratchRefused refused;
    const std::string out = browse(c.line, "\n");
    EXPECT_EQ(0u, out.find(c.announce)) << utf8(out);
    EXPECT_NE(std::string::npos, out.find(sjis("ファイルを作れません.\n"))) << utf8(out);
  }
  EXPECT_EQ(baseHeader(3, 32, 3) + Body, contents());
}

TEST(SkipPages, CountsReadsAndStopsAtTheEnd) {
  FixtureBrailleFile file(baseHeader(1, 32, 2) + "A\r\nB\r\nC\r\n");
  state.place.linesPerPage = 2;
  state.brailleFile.seek(514);
  skipPages(1);
  EXPECT_EQ(520, state.brailleFile.tell());
  skipPages(5);
  EXPECT_EQ(523, state.brailleFile.tell());
}
