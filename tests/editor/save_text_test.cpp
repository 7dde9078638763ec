// tests/editor/save_text_test.cpp - V: pages saved as a notation text file.
#include "editor/save_text.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "platform/console.h"
#include "support/files.h"
#include "support/sjis.h"

namespace {

constexpr char Cells[] =
    "100000Aア\n"
    "110000Bイ\n"
    "001111#数\n";
constexpr char Display[] = "アイ=愛\n";

std::string repeat(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

// 22 lines "A", then 22 lines "B": two full pages.
const std::string TwoPages = repeat("A\r\n", 22) + repeat("B\r\n", 22);

class SaveText : public testing::Test {
 protected:
  void SetUp() override {
    FixtureTable cells(state.cellTableFile, Cells);
    FixtureTable display(state.zen2zenFile, Display);
  }

  // Opens the edited file as the editor start does: by its name, in browse mode.
  void edit(const std::string& body) {
    file_ = std::make_unique<FixtureBrailleFile>(baseHeader(2) + body);
    copyBounded(state.brailleFileName, file_->path().c_str());
    state.brailleFile.seek(514);
  }

  // Saves page n under the typed name; returns the console output.
  std::string save(std::int16_t n, const std::string& name) {
    std::string out;
    consoleUseForTest(name + "\n", &out);
    savePagesAsText(n);
    flushConsole();
    return out;
  }

  std::string edited() const { return file_->contents(); }
  const std::string& editedPath() const { return file_->path(); }

  TempDir dir;

 private:
  std::unique_ptr<FixtureBrailleFile> file_;
};

}  // namespace

TEST_F(SaveText, WholeFileGetsAPageMarkerAheadOfEveryPage) {
  edit(TwoPages);
  const std::string name = dir.file("ALL.TXT");
  EXPECT_EQ(sjis("ファイル全体の内容をテキストファイルに保存します.\nテキストファイル名?\n"
                 "2ページ, 274バイト.\n保存しました.\n"),
            save(0, name));
  EXPECT_EQ(crlf(sjis("$P1\n" + repeat("ア↓\n", 22) + "$P2\n" + repeat("イ↓\n", 22))), readFile(name));
  // The counters stand at the end of the last page; the stream is back where it was.
  EXPECT_EQ(1, state.place.page);
  EXPECT_EQ(0, state.place.line);
  EXPECT_EQ(514, state.brailleFile.tell());
}

TEST_F(SaveText, OnePageWritesItsMarkerAndLinesOnly) {
  edit(TwoPages + "AB\r\n#A\r\nB\r\n");
  const std::string name = dir.file("P2.TXT");
  EXPECT_EQ(sjis("2ページ目の内容をテキストファイルに保存します.\nテキストファイル名?\n"
                 "2ページ目, 137バイト.\n保存しました.\n"),
            save(2, name));
  EXPECT_EQ(crlf(sjis("$P2\n" + repeat("イ↓\n", 22))), readFile(name));
  EXPECT_EQ(2, state.place.page);
  EXPECT_EQ(3, state.place.line);

  // Each line from fresh modes: the number sign of line 2 does not reach line 3, nor
  // does the mode of a rendering before the save reach the first line.
  state.render.numberMode = 1;
  EXPECT_EQ(sjis("3ページ目の内容をテキストファイルに保存します.\nテキストファイル名?\n"
                 "3ページ目, 25バイト.\n保存しました.\n"),
            save(3, name));
  EXPECT_EQ(crlf(sjis("$P3\n愛↓\n数１↓\nイ↓\n")), readFile(name));
}

TEST_F(SaveText, MissingPagesAndAnEmptyFileGiveAnEmptyText) {
  const struct {
    std::string body;
    std::int16_t n;
    std::string report;
  } cases[] = {
      {TwoPages, 5, "5ページ目, 0バイト.\n"},
      {TwoPages, -1, "-1ページ目, 0バイト.\n"},
      {"", 0, "1ページ, 0バイト.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    edit(c.body);
    const std::string name = dir.file("EMPTY.TXT");
    writeFile(name, "old contents");
    const std::string out = save(c.n, name);
    EXPECT_NE(std::string::npos, out.find(sjis(c.report + "保存しました.\n"))) << utf8(out);
    EXPECT_EQ("", readFile(name));
  }
}

TEST_F(SaveText, ANameThatCannotBeCreatedChangesNothing) {
  edit(TwoPages);
  state.place.page = 7;
  state.place.line = 5;
  for (const std::string& name : {std::string(""), dir.path(), dir.file("NO/SUCH.TXT")}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(sjis("ファイル全体の内容をテキストファイルに保存します.\nテキストファイル名?\n"
                   "ファイルを作れません.\n"),
              save(0, name));
    EXPECT_EQ(7, state.place.page);
    EXPECT_EQ(5, state.place.line);
    EXPECT_EQ(514, state.brailleFile.tell());
  }
  EXPECT_EQ(baseHeader(2) + TwoPages, edited());
}

TEST_F(SaveText, TheEditedFileIsRefusedUnderAnyName) {
  edit(TwoPages);
  const std::string link = dir.file("LINK.BSE");
  ASSERT_EQ(0, ::link(editedPath().c_str(), link.c_str()));
  const std::string dotted = editedPath().substr(0, editedPath().rfind('/')) + "/./TEST.BSE";
  for (const std::string& name : {editedPath(), dotted, link}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(sjis("2ページ目の内容をテキストファイルに保存します.\nテキストファイル名?\n"
                   "編集中のファイルには保存できません.\n"),
              save(2, name));
    EXPECT_EQ(baseHeader(2) + TwoPages, edited());
    EXPECT_FALSE(state.textFile.isOpen());
  }
}

TEST_F(SaveText, AFailedWriteIsReportedAndNotCalledSaved) {
  edit(TwoPages);
  EXPECT_EQ(sjis("ファイル全体の内容をテキストファイルに保存します.\nテキストファイル名?\n"
                 "ファイルに書き込めませんでした.\n"),
            save(0, "/dev/full"));
  EXPECT_EQ(514, state.brailleFile.tell());
  EXPECT_FALSE(state.textFile.isOpen());
}

TEST_F(SaveText, EndOfInputReadsAsAnEmptyName) {
  edit(TwoPages);
  std::string out;
  consoleUseForTest("", &out);
  savePagesAsText(0);
  flushConsole();
  EXPECT_NE(std::string::npos, out.find(sjis("ファイルを作れません.\n")));
}
