// tests/editor/page_lines_test.cpp - G: page lines inserted, the file replaced whole.
#include "editor/page_lines.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "platform/console.h"
#include "platform/open_guard.h"
#include "support/files.h"
#include "support/scratch_refused.h"
#include "support/sjis.h"

namespace {

const std::string Header = baseHeader(2);
const std::string PageLine = "  \r\n";

// Body lines first to last, each holding its own number as cells, so every move shows.
std::string lines(int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) text += "L" + std::to_string(i) + "\r\n";
  return text;
}

const std::string AllPages = sjis("全てのページにページ行を挿入します.\n");
const std::string Saved = sjis("保存しました.\n");

class PageLines : public testing::Test {
 protected:

  void edit(const std::string& body) {
    file_ = std::make_unique<FixtureBrailleFile>(Header + body);
    copyBounded(state.brailleFileName, file_->path().c_str());
    state.brailleFile.seek(514);
  }

  std::string insert(std::int16_t n) {
    std::string out;
    consoleUseForTest("", &out);
    insertPageLines(n);
    flushConsole();
    return out;
  }

  std::string edited() const { return file_->contents(); }
  const std::string& editedPath() const { return file_->path(); }
  // Files in the edited file's directory: the file alone once no scratch file is left.
  long filesBeside() const {
    const auto where = std::filesystem::path(editedPath()).parent_path();
    return std::distance(std::filesystem::directory_iterator(where), std::filesystem::directory_iterator());
  }

  // For a death-test child, so that a fault cannot fill the disk: G with no file growing
  // past limit bytes and 20 seconds to run. Exits 0 when G reported the failed write and
  // left the braille file and its stream as they were.
  [[noreturn]] void insertWithin(rlim_t limitBytes) {
    const std::string before = edited();
    ::signal(SIGXFSZ, SIG_IGN);
    ::alarm(20);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limitBytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool reported = insert(0) == AllPages + sjis("ファイルに書き込めませんでした.\n");
    const bool putBack = state.brailleFile.tell() == 514 && !state.tmpFile.isOpen();
    std::_Exit(reported && putBack && edited() == before ? 0 : 1);
  }

  TempDir dir;

 private:
  std::unique_ptr<FixtureBrailleFile> file_;
};


}  // namespace

TEST_F(PageLines, EveryPageOfTheNewLayoutOpensWithAPageLine) {
  edit(lines(1, 44));
  EXPECT_EQ(AllPages + Saved, insert(0));
  const std::string expected =
      Header + PageLine + lines(1, 21) + PageLine + lines(22, 42) + PageLine + lines(43, 44);
  EXPECT_EQ(expected, edited());
  EXPECT_EQ(Header.size() + lines(1, 44).size() + 12, expected.size());
  EXPECT_EQ(2, state.place.page);
  EXPECT_EQ(3, state.place.line);
  EXPECT_EQ(state.brailleFile.length(), state.brailleFile.tell());
  EXPECT_FALSE(state.tmpFile.isOpen());
  EXPECT_EQ(1, filesBeside());
}

TEST_F(PageLines, OnePageGetsItsPageLineBeforeItsFirstLine) {
  const struct {
    std::int16_t n;
    std::string body;
  } cases[] = {
      {1, PageLine + lines(1, 44)},
      {2, lines(1, 22) + PageLine + lines(23, 44)},
      {3, lines(1, 44)},  // two full pages: there is no third
      {-1, lines(1, 44)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    edit(lines(1, 44));
    EXPECT_EQ(sjis(std::to_string(c.n) + "ページ目にページ行を挿入します.\n") + Saved, insert(c.n));
    EXPECT_EQ(Header + c.body, edited());
  }
}

TEST_F(PageLines, AHeaderOnlyFileStaysAsItIs) {
  edit("");
  EXPECT_EQ(AllPages + Saved, insert(0));
  EXPECT_EQ(Header, edited());
}

TEST_F(PageLines, StrayCarriageReturnsAreNotCopied) {
  edit("A\r\r\r\r\r\r\n");
  EXPECT_EQ(sjis("1ページ目にページ行を挿入します.\n") + Saved, insert(1));
  EXPECT_EQ(Header + PageLine + "A\r\n", edited());
}

// 0x1A ends the file for every reader, so the lines behind it would be lost.
TEST_F(PageLines, AnEndMarkInsideThePageAreaChangesNothing) {
  const std::string body = "A\r\n\x1A" "BBBBBB\r\n";
  edit(body);
  EXPECT_EQ(sjis("1ページ目にページ行を挿入します.\nファイルの途中に終わりの印 (1Ah) があるので, ページ行を挿入できません.\n"),
            insert(1));
  EXPECT_EQ(Header + body, edited());
  EXPECT_EQ(514, state.brailleFile.tell());
  EXPECT_EQ(1, filesBeside());
}

TEST_F(PageLines, NoScratchFileChangesNothing) {
  edit(lines(1, 3));
  state.place.page = 4;
  ScratchRefused refused;
  EXPECT_EQ(AllPages + sjis("ファイルを作れません.\n"), insert(0));
  EXPECT_EQ(Header + lines(1, 3), edited());
  EXPECT_EQ(4, state.place.page);
  EXPECT_EQ(514, state.brailleFile.tell());
}

// A full disk, played by a file-size limit: the new file cannot be written whole.
TEST_F(PageLines, ANewFileThatCannotBeWrittenLeavesTheOldOne) {
  edit(lines(1, 44));
  const std::string before = edited();
  EXPECT_EXIT(insertWithin(before.size()), testing::ExitedWithCode(0), "");
  EXPECT_EQ(before, edited());
}

// The stream goes on in the new file, which holds the lock the old one had.
TEST_F(PageLines, TheEditedStreamGoesOnInTheNewFile) {
  edit(lines(1, 44));
  EXPECT_EQ(AllPages + Saved, insert(0));
  EXPECT_TRUE(state.brailleFile.isFile(editedPath().c_str()));
  EXPECT_TRUE(state.brailleFile.writeText("X"));
  EXPECT_TRUE(state.brailleFile.flush());
  EXPECT_EQ('X', edited().back());
}
