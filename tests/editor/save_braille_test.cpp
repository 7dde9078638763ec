// tests/editor/save_braille_test.cpp - B: pages saved as a new BASE file, byte for byte.
#include "editor/save_braille.h"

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

// Lines that differ page by page: page p holds lines of p + 1 cells, and one empty line.
std::string page(int number, int lines = 22) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += (i == 5 ? "" : std::string(number, 'A' + i % 26)) + "\r\n";
  return text;
}

const std::string Header = baseHeader(3);
const std::string ThreePages = page(1) + page(2) + page(3);

class SaveBraille : public testing::Test {
 protected:
  void edit(const std::string& body) {
    file_ = std::make_unique<FixtureBrailleFile>(Header + body);
    copyBounded(state.brailleFileName, file_->path().c_str());
    state.brailleFile.seek(514);
  }

  std::string save(std::int16_t n, const std::string& name) {
    std::string out;
    consoleUseForTest(name + "\n", &out);
    savePagesAsBraille(n);
    flushConsole();
    return out;
  }

  std::string edited() const { return file_->contents(); }
  const std::string& editedPath() const { return file_->path(); }

  TempDir dir;

 private:
  std::unique_ptr<FixtureBrailleFile> file_;
};

std::string asked(const std::string& what) {
  return sjis(what + "の内容を点字ファイルに保存します.\n点字ファイル名?\n");
}

}  // namespace

TEST_F(SaveBraille, WholeFileIsCopiedByteForByte) {
  edit(ThreePages);
  const std::string name = dir.file("COPY.BSE");
  for (std::int16_t n : {0, 0}) {  // the second time over the first copy
    const std::string out = save(n, name);
    EXPECT_EQ(asked("ファイル全体") + sjis("3ページ, " + std::to_string(Header.size() + ThreePages.size()) +
                                           "バイト.\n保存しました.\n"),
              out);
    EXPECT_EQ(Header + ThreePages, readFile(name));
  }
  EXPECT_EQ(2, state.place.page);
  EXPECT_EQ(0, state.place.line);
  EXPECT_EQ(514, state.brailleFile.tell());
  EXPECT_EQ(Header + ThreePages, edited());
}

TEST_F(SaveBraille, OnePageGetsAHeaderThatCountsItsOwnPage) {
  edit(ThreePages + "X\r\n");
  const std::string name = dir.file("PAGE2.BSE");
  const std::string expected = baseHeader(1) + page(2);
  EXPECT_EQ(asked("2ページ目") + sjis("2ページ目, " + std::to_string(expected.size()) + "バイト.\n保存しました.\n"),
            save(2, name));
  EXPECT_EQ(expected, readFile(name));
  EXPECT_EQ(3, state.place.page);
  EXPECT_EQ(1, state.place.line);
}

TEST_F(SaveBraille, CountsThePagesThatHoldLines) {
  const struct {
    std::string body;
    std::int16_t n;
    std::string report;
    int ownPages;  // what the new header counts; the edited file's header claims 3
  } cases[] = {
      {"", 0, "1ページ, 514バイト.\n", 1},
      {page(1), 0, "1ページ, 579バイト.\n", 1},  // 514 + 21 lines of 3 bytes + one of 2
      {page(1) + "A\r\n", 0, "2ページ, 582バイト.\n", 2},
      {page(1) + "A", 0, "2ページ, 580バイト.\n", 2},  // an unfinished last line begins a page
      {ThreePages, 4, "4ページ目, 514バイト.\n", 1},  // no such page: the header alone
      {ThreePages, -2, "-2ページ目, 514バイト.\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    edit(c.body);
    const std::string name = dir.file("OUT.BSE");
    const std::string out = save(c.n, name);
    EXPECT_NE(std::string::npos, out.find(sjis(c.report + "保存しました.\n"))) << utf8(out);
    EXPECT_EQ(baseHeader(c.ownPages) + (c.n == 0 ? c.body : ""), readFile(name));
  }
}

TEST_F(SaveBraille, TheEditedFileIsRefusedAndNothingCreated) {
  edit(ThreePages);
  const std::string link = dir.file("LINK.BSE");
  ASSERT_EQ(0, ::symlink(editedPath().c_str(), link.c_str()));
  for (const std::string& name : {editedPath(), link}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(asked("ファイル全体") + sjis("編集中のファイルには保存できません.\n"), save(0, name));
    EXPECT_EQ(Header + ThreePages, edited());
  }
  EXPECT_EQ(514, state.brailleFile.tell());
}

TEST_F(SaveBraille, ANameThatCannotBeCreatedOrWrittenIsReported) {
  edit(ThreePages);
  state.place.page = 9;
  EXPECT_EQ(asked("1ページ目") + sjis("ファイルを作れません.\n"), save(1, ""));
  EXPECT_EQ(9, state.place.page);
  EXPECT_EQ(asked("1ページ目") + sjis("ファイルに書き込めませんでした.\n"), save(1, "/dev/full"));
  EXPECT_EQ(514, state.brailleFile.tell());
  EXPECT_EQ(Header + ThreePages, edited());
}
