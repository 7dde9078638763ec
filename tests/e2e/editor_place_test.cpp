// tests/e2e/editor_place_test.cpp - where typed cells go after V, B and G, with word wrap
// from inside the file, when the disk fills, and G, V and B over lines longer than a read.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/live_editor.h"
#include "support/sandbox.h"
#include "support/small_disk.h"
#include "support/sjis.h"

namespace {

std::string repeat(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

// The header and the body apart, so that a difference shows in the body's lines.
void expectBook(const std::string& header, const std::string& body, const std::string& file) {
  EXPECT_EQ(header, file.substr(0, header.size()));
  EXPECT_EQ(body, file.size() < header.size() ? "" : file.substr(header.size()));
}

}  // namespace

// V and B count to the end of the file and put the stream back at the first page, where
// every browse letter puts it; the cells typed next go where a page display of that page
// would put them.
TEST(EditorPlace, TypingAfterASaveGoesOnFromTheStream) {
  const std::string body = "AB\r\nCD\r\nEF\r\nGH\r\nIJ\r\n";
  const struct {
    const char* what;
    std::string before;  // the browse lines before "$24"
  } cases[] = {
      {"a page display", "1\n"},
      {"V", "V\nPAGES.TXT\n"},
      {"B", "B\nCOPY.BSE\n"},
      {"V of one page", "V2\nPAGE2.TXT\n"},
      {"W, then a V that made no file", "W\n$23\nV\nNO/SUCH.TXT\n"},
      {"W, then a help letter", "W\n$23\nQ\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    box.write("BOOK.BSE", baseHeader(2, 32, 3) + body);
    const RunResult run = box.run({"BOOK.BSE"}, c.before + "$24\n1.*1.\n");
    EXPECT_EQ(0, run.status);
    expectBook(baseHeader(2, 32, 3), "AB\r\nCD\r\nEF\r\nAH\r\nIJ\r\n", box.read("BOOK.BSE"));
    EXPECT_NE(std::string::npos, run.out.find(sjis("1\nア改ページ\nア\n"))) << utf8(run.out);
  }
}

// The counters a save leaves still serve "+": it shows the last page, and typing after
// it goes on from that page.
TEST(EditorPlace, PlusAfterASaveShowsTheLastPageAndTypingStartsThere) {
  Sandbox box;
  box.write("BOOK.BSE", baseHeader(2, 32, 3) + "AB\r\nCD\r\nEF\r\nGH\r\nIJ\r\n");
  const RunResult run = box.run({"BOOK.BSE"}, "V\nPAGES.TXT\n+\n$24\n1./\n");
  EXPECT_EQ(0, run.status);
  EXPECT_NE(std::string::npos, run.out.find(sjis("保存しました.\nページ=2\nレリ\nオロ\n"))) << utf8(run.out);
  expectBook(baseHeader(2, 32, 3), "AB\r\nCD\r\nEF\r\nAH\r\nIJ\r\n", box.read("BOOK.BSE"));
}

// G leaves the stream at the end of the file it rebuilt: typing appends to the open last
// line with its cells counted, and a full line wraps at the layout.
TEST(EditorPlace, TypingAfterPageLinesAppendsToTheLastLine) {
  Sandbox box;
  box.write("BOOK.BSE", baseHeader(1, 4, 22) + "AB\r\nC");
  const RunResult run = box.run({"BOOK.BSE"}, "G\n$24\n1.1.1.1.\n");
  EXPECT_EQ(0, run.status);
  expectBook(baseHeader(1, 4, 22), "  \r\nAB\r\nCAAA\r\nA\r\n", box.read("BOOK.BSE"));
  EXPECT_NE(std::string::npos, run.out.find(sjis("3\nアアア↓\nア\n"))) << utf8(run.out);
}

// With "-w=1", typing that starts inside the file wraps words once it passes the end,
// as typing into a new file does: the blank that does not fit is dropped.
TEST(EditorPlace, WordWrapComesOnWhereTypingReachesTheEnd) {
  const std::string wrapped = "1.1.1.1.0.12.12.12.\n";
  const struct {
    const char* what;
    std::string body;  // empty: a new file
    std::string typed;
    std::string after;
    std::string echo;
  } cases[] = {
      {"a new file", "", wrapped, "AAAA\r\nBBB\r\n", "アアアア↓\nイイイ\n"},
      {"a last line ended", "AB\r\n", wrapped, "AAAA\r\nBBB\r\n", "アアアア↓\nイイイ\n"},
      {"a last line left open", "AB", wrapped, "AAAA\r\nBBB\r\n", "アアアア↓\nイイイ\n"},
      {"over a line before the last", "AB\r\nCD\r\n", "1.1.1.1.1.1.1.1.0.12.12.12.\n",
       "AAAA\r\nAAAA\r\nBBB\r\n", "アアアア↓\nアアアア↓\nイイイ\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    box.write("CONFIG.DAT", crlf("-k=4\n-g=10\n-w=1\n"));
    std::string input = c.typed;
    if (!c.body.empty()) {
      box.write("BOOK.BSE", baseHeader(1, 4, 10) + c.body);
      input = "1\n$24\n" + c.typed;
    }
    const RunResult run = box.run({"BOOK.BSE"}, input);
    EXPECT_EQ(0, run.status);
    expectBook(baseHeader(1, 4, 10), c.after, box.read("BOOK.BSE"));
    EXPECT_NE(std::string::npos, run.out.find(sjis("1\n" + c.echo))) << utf8(run.out);
  }
}

// A line whose bytes the disk took only in part is cut back out of the file; the line
// typed once there is room again starts where the file ended before it.
TEST(EditorPlace, ALineTornByAFullDiskLeavesNothingBehind) {
  SmallDisk disk(256);
  if (!disk.ok()) GTEST_SKIP() << "mounting a small disk needs root";
  Sandbox box;
  // Four bytes short of a tmpfs page: four bytes of the next line fit, the rest does not.
  const std::string body = repeat("AB\r\n", 894) + "\r\n";
  const std::string before = baseHeader(41) + body;
  ASSERT_EQ(4092u, before.size());
  const std::string book = disk.path("BOOK.BSE");
  writeFile(book, before);
  LiveEditor editor(box, book);
  ASSERT_TRUE(editor.waitsAfter("現在地は1ページ 1行 1桁です.\n")) << editor.screen();
  editor.type("W\n");
  ASSERT_TRUE(editor.waitsAfter("ファイルの末尾に書き込みます. 41ページ16行1桁です.\n")) << editor.screen();
  disk.fill("FILLER");
  editor.type("1.12.14.1.12./\n");  // ABCAB and a line end: 7 bytes
  ASSERT_TRUE(editor.waitsAfter("ファイルに書き込めませんでした. (" + book + ")\n")) << editor.screen();
  expectBook(baseHeader(41), body, readFile(book));
  ASSERT_EQ(0, ::unlink(disk.path("FILLER").c_str()));
  editor.type("1./\n");
  EXPECT_EQ(1, editor.finish());
  expectBook(baseHeader(41), body + "A\r\n", readFile(book));
}

// Cells typed into the last line grow it as a new file put in place whole; when what is
// typed behind them then fills the disk, they stay and only the torn rest goes.
TEST(EditorPlace, ATornAppendKeepsTheCellsTypedInsideTheFile) {
  SmallDisk disk(256);
  if (!disk.ok()) GTEST_SKIP() << "mounting a small disk needs root";
  Sandbox box;
  const std::string book = disk.path("BOOK.BSE");
  writeFile(book, baseHeader(1, 8, 99) + "AB\r\n");
  disk.fill("FILLER");
  // One tmpfs page free: room for the grown line's new file, not for the page breaks.
  const std::string filler = disk.path("FILLER");
  ASSERT_EQ(0, ::truncate(filler.c_str(), static_cast<off_t>(readFile(filler).size()) - 4096));
  LiveEditor editor(box, book);
  ASSERT_TRUE(editor.waitsAfter("現在地は1ページ 1行 1桁です.\n")) << editor.screen();
  editor.type("1\n$24\n");
  ASSERT_TRUE(editor.waitsAfter("編集モードです.\n")) << editor.screen();
  editor.type("1.1.1." + repeat("*", 20) + "\n");  // about 7,900 bytes of filler lines behind AAA
  ASSERT_TRUE(editor.waitsAfter("ファイルに書き込めませんでした. (" + book + ")\n")) << editor.screen();
  expectBook(baseHeader(1, 8, 99), "AAA\r\n", readFile(book));
  ASSERT_EQ(0, ::unlink(filler.c_str()));
  editor.type("12./\n");
  EXPECT_EQ(1, editor.finish());
  expectBook(baseHeader(1, 8, 99), "AAA\r\nB\r\n", readFile(book));
}

// A cell typed into a line inside the file needs the file to grow; a disk that has no
// room even for that leaves every line where it was, the line end behind it included.
TEST(EditorPlace, ACellThatCannotGrowItsLineMovesNothing) {
  SmallDisk disk(256);
  if (!disk.ok()) GTEST_SKIP() << "mounting a small disk needs root";
  Sandbox box;
  // Exactly one tmpfs page: growing the file by a byte needs a page the disk lacks.
  const std::string body = repeat("AB\r\n", 895) + "\r\n";
  ASSERT_EQ(4096u, baseHeader(41).size() + body.size());
  const std::string book = disk.path("BOOK.BSE");
  writeFile(book, baseHeader(41) + body);
  disk.fill("FILLER");
  LiveEditor editor(box, book);
  ASSERT_TRUE(editor.waitsAfter("現在地は1ページ 1行 1桁です.\n")) << editor.screen();
  editor.type("1\n$24\n");
  ASSERT_TRUE(editor.waitsAfter("編集モードです.\n")) << editor.screen();
  editor.type("1.1.1.\n");  // two over A and B, the third before the line end
  ASSERT_TRUE(editor.waitsAfter("ファイルに書き込めませんでした. (" + book + ")\n")) << editor.screen();
  expectBook(baseHeader(41), "AA" + body.substr(2), readFile(book));
  EXPECT_EQ(1, editor.finish());
}

// A line longer than one read (1023 bytes) stays one line through G: the page lines go
// between lines, and the line counts once on its page.
TEST(EditorPlace, PageLinesKeepALongLineWhole) {
  const std::string longLine(1500, 'C');
  const std::string fullRead(1023, 'C');
  const struct {
    const char* what;
    std::string command;
    std::string body;
    std::string after;
  } cases[] = {
      {"every page", "G\n", "AB\r\n" + longLine + "\r\nDE\r\n", "  \r\nAB\r\n" + longLine + "\r\n  \r\nDE\r\n"},
      {"every page, a line of one read", "G\n", "AB\r\n" + fullRead + "\r\nDE\r\n",
       "  \r\nAB\r\n" + fullRead + "\r\n  \r\nDE\r\n"},
      {"every page, the last line left open", "G\n", "AB\r\nCD\r\nEF\r\n" + longLine,
       "  \r\nAB\r\nCD\r\n  \r\nEF\r\n" + longLine},
      {"page 2", "G2\n", "AB\r\nCD\r\n" + longLine + "\r\nEF\r\n", "AB\r\nCD\r\n" + longLine + "\r\n  \r\nEF\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    box.write("BOOK.BSE", baseHeader(1, 32, 3) + c.body);
    const RunResult run = box.run({"BOOK.BSE"}, c.command);
    EXPECT_EQ(0, run.status) << utf8(run.out);
    expectBook(baseHeader(2, 32, 3), c.after, box.read("BOOK.BSE"));
  }
}

// V and B count a line longer than a read once, as G does: the pages they select, their
// page markers and the page count of their report follow the file's lines, and V writes
// such a line as one text line.
TEST(EditorPlace, SavesCountALongLineOnce) {
  const std::string longLine = "#" + std::string(1499, 'A');
  const std::string fullRead = "#" + std::string(1022, 'A');  // its line end comes as a piece of its own
  for (const std::string& cells : {longLine, fullRead}) {
    const std::string onePage = "A\r\n" + cells + "\r\nDE\r\n";
    const std::string twoPages = onePage + "A\r\n";
    const std::string opening = "A\r\nA\r\nA\r\n" + cells + "\r\n";  // the long line opens page 2
    const std::string L = "<long>";  // the long line's text: one line of its digits
    const struct {
      const char* what;
      std::string body;
      std::string command;
      std::vector<std::string> textLines;  // V: the lines of the text file, UTF-8
      std::string copy;                    // B: the new file's bytes
      std::string report;                  // the report's count, UTF-8
    } cases[] = {
        {"V", onePage, "V\nOUT\n", {"$P1", "ア↓", L, "ルラ↓"}, "", "1ページ, "},
        {"V2", twoPages, "V2\nOUT\n", {"$P2", "ア↓"}, "", "2ページ目, "},
        {"V2, the long line opens the page", opening, "V2\nOUT\n", {"$P2", L}, "", "2ページ目, "},
        {"B", onePage, "B\nOUT\n", {}, baseHeader(1, 32, 3) + onePage, "1ページ, "},
        {"B2", twoPages, "B2\nOUT\n", {}, baseHeader(1, 32, 3) + "A\r\n", "2ページ目, "},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(cells.size()) + " cells");
      Sandbox box;
      box.write("BOOK.BSE", baseHeader(2, 32, 3) + c.body);
      const RunResult run = box.run({"BOOK.BSE"}, c.command);
      EXPECT_EQ(0, run.status);
      EXPECT_NE(std::string::npos, run.out.find(sjis(c.report))) << utf8(run.out);
      const std::string saved = box.read("OUT");
      if (c.textLines.empty()) {
        EXPECT_EQ(c.copy, saved);
        continue;
      }
      std::vector<std::string> lines;
      for (std::size_t at = 0; at < saved.size();) {
        const std::size_t end = saved.find("\r\n", at);
        lines.push_back(saved.substr(at, end - at));
        at = end == std::string::npos ? saved.size() : end + 2;
      }
      EXPECT_EQ(c.textLines.size(), lines.size()) << utf8(saved).substr(0, 200);
      if (c.textLines.size() != lines.size()) continue;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (c.textLines[i] != L) {
          EXPECT_EQ(sjis(c.textLines[i]), lines[i]) << "line " << i;
          continue;
        }
        // Rendered text is cut at its buffer's size, so only its ends are exact.
        EXPECT_EQ(sjis("＃１"), lines[i].substr(0, 4)) << "line " << i;
        EXPECT_TRUE(lines[i].size() > 1000 && lines[i].ends_with(sjis("↓"))) << "line " << i;
      }
    }
  }
}
