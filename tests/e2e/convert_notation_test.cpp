// tests/e2e/convert_notation_test.cpp - "/N" and "/B" run as a user runs them, on the fixture tables.
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

// The program prints Shift-JIS, so expected messages pass through sjis() and are then compared
// byte for byte.
const std::string Banner = sjis("TACTIKO Version 1.55  点字ページファイル (BASE) の入力・編集・変換\n");
const std::string Finished = sjis("終了しました.\n");
// Its width does not follow the layout: the three-cell pages below expect these same bytes.
const std::string PageLine = "                           #\r\n";
// What a page break writes for each line it fills: two blank cells, whatever the layout's width.
const std::string Filler = "  \r\n";

// What a run prints up to the layout line, for an input IN.TXT and an output OUT.BSE.
std::string opening(const std::string& writeMode, bool pageLines, const std::string& layout) {
  // writeMode arrives as UTF-8 and is converted here with the rest; Banner is converted already
  // and has to stay outside the sjis() call. The layout argument is the text after "KETA=", such
  // as "32 GYOU=22".
  return Banner + sjis("入力ファイル: IN.TXT\n出力ファイル: OUT.BSE\n" + writeMode +
                       (pageLines ? "ページ行には書き込みません.\n" : "ページ行にも書き込みます.\n") + "KETA=" +
                       layout + ".\n");
}

// Also compared with the tail of the output, in tests where only the page count matters.
std::string ending(int pages) { return "PAGE=" + std::to_string(pages) + "\n" + Finished; }

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Page lines are a setting for "/N": CONFIG.DAT "-q=1".
void turnOnPageLines(const Sandbox& box) { box.write("CONFIG.DAT", crlf("-q=1\n")); }

RunResult convert(const Sandbox& box, const std::string& option, const std::string& text) {
  box.write("IN.TXT", text);
  return box.run({option, "IN.TXT", "OUT.BSE"});
}

}  // namespace

// "/" ends the braille line, so dots 1 and 12 give "AB" with a line end and 14 gives "C" on the
// next. Without digits in the option, a new file gets 32 cells by 22 lines.
TEST(NotationToBraille, NewFilePrintsEveryMessageInOrder) {
  Sandbox box;
  const RunResult run = convert(box, "/N", crlf("1.12./14.\n"));
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(opening("新規に書き込みます.\n", false, "32 GYOU=22") + ending(1), run.out);
  EXPECT_EQ(baseHeader(1) + "AB\r\nC", box.read("OUT.BSE"));  // the last line stays unfinished
}

// Without a single cell the count is still one page, both in the header and in the PAGE message.
TEST(NotationToBraille, EmptyTextGivesTheHeaderAlone) {
  Sandbox box;
  const RunResult run = convert(box, "/N", "");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(opening("新規に書き込みます.\n", false, "32 GYOU=22") + ending(1), run.out);
  EXPECT_EQ(baseHeader(1), box.read("OUT.BSE"));
}

// No "/" is typed, so three text lines make one braille line: "ABC", then "*<%", then "AB" from
// the two kana. The 16. behind ";" adds nothing.
TEST(NotationToBraille, TextLinesGoOnOnTheSameBrailleLineAndCommentsAreSkipped) {
  Sandbox box;
  const RunResult run = convert(box, "/N", sjis(crlf("1.12.14.; 16. is a comment\n16.126.146.\nアイ\n")));
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(baseHeader(1) + "ABC*<%AB", box.read("OUT.BSE"));
}

// A BASE header is 512 bytes and a line end, so a text whose first line has that length is
// refused. The check comes before the output is opened: its name is not even printed.
TEST(NotationToBraille, FirstLineOfHeaderLengthIsRefusedAndLeavesTheOldOutput) {
  Sandbox box;
  box.write("OUT.BSE", baseHeader(1) + "AB\r\n");
  const RunResult run = convert(box, "/N", std::string(512, ' ') + "\r\n1.\r\n");
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(Banner + sjis("入力ファイル: IN.TXT\nテキストファイルのエラーです. (IN.TXT)\n"), run.out);
  EXPECT_EQ(baseHeader(1) + "AB\r\n", box.read("OUT.BSE"));
}

TEST(NotationToBraille, FirstLinesOneByteAwayFromHeaderLengthAreConverted) {
  for (int length : {511, 513}) {
    SCOPED_TRACE(length);
    Sandbox box;
    // "1.;" takes three bytes, so the x's bring the line to exactly the wanted length; being a
    // comment, they leave only the "A" of dots 1.
    const RunResult run = convert(box, "/N", "1.;" + std::string(length - 3, 'x') + "\r\n12.\r\n");
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(baseHeader(1) + "AB", box.read("OUT.BSE"));
  }
}

TEST(NotationToBraille, PassThroughCopiesLinesExactlyAndOddCommandsAreDropped) {
  Sandbox box;
  const std::string text = crlf(
      "1./\n$2\nx;y 12.\n$abc\n12.\n"  // two lines copied, ";" and "$" in them included
      "$\n$0\n$-3\n$P1\n$x\n14.\n");    // none of these starts a pass-through
  // The dropped commands leave neither cells nor a line end, so the "B" before them and the "C"
  // after them share a line.
  const RunResult run = convert(box, "/N", text);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(baseHeader(1) + "A\r\nx;y 12.\r\n$abc\r\nBC", box.read("OUT.BSE"));
}

// "$5" copies only foo before "$2あ" cuts it short; that command copies bar and baz. "$4" copies
// only qux. The あ in "1.;あ" counts although it stands in a comment, so the test for two-byte
// characters sees the line before its comment is removed.
TEST(NotationToBraille, TwoByteCharacterEndsAPassThroughBeforeItsLineIsHandled) {
  Sandbox box;
  // "$2あ" ends the first block and is a command of its own; "1.;あ" ends the second and is
  // Notation again, and so is the line after it.
  const std::string text = sjis(crlf("$5\nfoo\n$2あ\nbar\nbaz\n$4\nqux\n1.;あ\nba\n"));
  const RunResult run = convert(box, "/N", text);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(baseHeader(1) + "foo\r\nbar\r\nbaz\r\nqux\r\nABA", box.read("OUT.BSE"));
}

// The first 1023 bytes use up the one line that "$1" asked for, so the other seven of the 1030 are
// no longer copied.
TEST(NotationToBraille, LongLineInAPassThroughIsCutAfterItsFirst1023Bytes) {
  Sandbox box;
  const RunResult run = convert(box, "/N", "$1\r\n" + std::string(1030, 'x') + "\r\n1.\r\n");
  EXPECT_EQ(0, run.status);
  // The remaining seven bytes are a Notation line of their own, which no table knows.
  EXPECT_EQ(baseHeader(1) + std::string(1023, 'x') + "\r\nA", box.read("OUT.BSE"));
}

// "/B" copies from the start without any command, so "$2" is plain content here and the empty line
// survives. The line with あ is itself read as notation, giving "A", and "12." adds "B". The page
// count of 3 in the old header is not taken over.
TEST(BrailleToBraille, BaseInputLosesItsHeaderAndIsCopiedUpToTheFirstTwoByteLine) {
  Sandbox box;
  const std::string body = "AB\r\n$2\r\n\r\nCD\r\n" + sjis("1.;あ\r\n") + "12.\r\n";
  const RunResult run = convert(box, "/B", baseHeader(3) + body);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(opening("新規に書き込みます.\n", false, "32 GYOU=22") + ending(1), run.out);
  EXPECT_EQ(baseHeader(1) + "AB\r\n$2\r\n\r\nCD\r\nAB", box.read("OUT.BSE"));
}

// The last two digits of the option are the lines and those before them the cells: 303 is 3 cells
// by 3 lines. Lines a, b and c fill page one, so d and "AA" make a second page.
TEST(BrailleToBraille, CopiedLinesCountTowardsThePages) {
  Sandbox box;
  const RunResult run = convert(box, "/B303", "a\r\nb\r\nc\r\nd\r\n" + sjis("あ\r\n") + "1.\r\n");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(baseHeader(2, 3, 3) + "a\r\nb\r\nc\r\nd\r\nAA", box.read("OUT.BSE"));  // "あ" is dots 1
  EXPECT_EQ(ending(2), run.out.substr(run.out.size() - ending(2).size()));
}

// The page line uses one of the three lines, leaving two for text. Seven cells therefore give
// "AAA" and "BBB" on page one and "C" below the page line of page two. Full lines wrap without a
// "/".
TEST(NotationToBraille, FullLineWrapsAndThePageLineComesFirstOnANewPage) {
  Sandbox box;
  turnOnPageLines(box);
  const RunResult run = convert(box, "/N303", crlf("1.1.1.12.12.12.14.\n"));
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(opening("新規に書き込みます.\n", true, "3 GYOU=3") + ending(2), run.out);
  EXPECT_EQ(baseHeader(2, 3, 3) + PageLine + "AAA\r\nBBB\r\n" + PageLine + "C", box.read("OUT.BSE"));
}

// With nothing written yet, "*" still fills a page: three filler lines, or a page line and two
// fillers when page lines are on. The second run replaces the output of the first.
TEST(NotationToBraille, PageBreakOnLineZeroFillsTheWholePage) {
  Sandbox box;
  RunResult run = convert(box, "/N303", crlf("*\n1.\n"));
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(baseHeader(2, 3, 3) + repeat(Filler, 3) + "A", box.read("OUT.BSE"));

  turnOnPageLines(box);
  run = convert(box, "/N303", crlf("*\n1.\n"));
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(baseHeader(2, 3, 3) + PageLine + repeat(Filler, 2) + PageLine + "A", box.read("OUT.BSE"));
}

// Nine cells fill all three lines of page one, and the tenth stands alone on page two without a
// line end. Counting only finished lines would report one page.
TEST(NotationToBraille, LastPageHoldingOnlyAnUnfinishedLineZeroIsCounted) {
  Sandbox box;
  const RunResult run = convert(box, "/N303", crlf("1.1.1.1.1.1.1.1.1.12.\n"));
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(baseHeader(2, 3, 3) + repeat("AAA\r\n", 3) + "B", box.read("OUT.BSE"));
  EXPECT_EQ(ending(2), run.out.substr(run.out.size() - ending(2).size()));
}

// "/NA" has no digits: the 3 by 3 layout comes from the header of the existing file, whose page
// count is raised from 1 to 2.
TEST(NotationToBraille, AppendToAFullPageGoesOnOnTheNextPage) {
  const std::string fullPage = baseHeader(1, 3, 3) + "A\r\nB\r\nC\r\n";
  Sandbox box;
  box.write("OUT.BSE", fullPage);
  RunResult run = convert(box, "/NA", crlf("12.\n"));
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(opening("追加で書き込みます.\n", false, "3 GYOU=3") + ending(2), run.out);
  EXPECT_EQ(baseHeader(2, 3, 3) + "A\r\nB\r\nC\r\nB", box.read("OUT.BSE"));

  turnOnPageLines(box);
  // The first run has appended to the file, so the full page is put back before the second.
  box.write("OUT.BSE", fullPage);
  run = convert(box, "/NA", crlf("12.\n"));
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(baseHeader(2, 3, 3) + "A\r\nB\r\nC\r\n" + PageLine + "B", box.read("OUT.BSE"));
}

// "AB" already holds two of the three cells, so "C" completes the line and "B" wraps. If the count
// started at zero, the result would be "ABCB" on one line.
TEST(NotationToBraille, AppendContinuesAnUnfinishedLineAndCountsItsCells) {
  Sandbox box;
  box.write("OUT.BSE", baseHeader(1, 3, 3) + "A\r\nAB");
  const RunResult run = convert(box, "/NA", crlf("14.12.\n"));
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(baseHeader(1, 3, 3) + "A\r\nABC\r\nB", box.read("OUT.BSE"));
}

// The append is the conversion's own: the editor that follows opens the file it wrote
// like any file that exists, in browse mode, and typed lines do not write cells.
TEST(NotationToBraille, EditingAfterAnAppendStartsInBrowseMode) {
  Sandbox box;
  box.write("OUT.BSE", baseHeader(1, 3, 3) + "A\r\n");
  box.write("IN.TXT", crlf("12.\n"));
  // The typed "1." would show as an "A" behind the "B" if the editor took it as input.
  const RunResult run = box.run({"/NAE", "IN.TXT", "OUT.BSE"}, "1.\n");
  EXPECT_EQ(0, run.status);
  EXPECT_NE(std::string::npos, run.out.find(sjis("閲覧モードです. 入力モードは 'W'を入力します.\n")));
  EXPECT_EQ(baseHeader(1, 3, 3) + "A\r\nB", box.read("OUT.BSE"));
}

TEST(NotationToBraille, AppendEndsAnUnfinishedLineZeroInsteadOfWritingAPageLine) {
  Sandbox box;
  turnOnPageLines(box);
  box.write("OUT.BSE", baseHeader(1, 3, 3) + "AB");
  const RunResult run = convert(box, "/NA", crlf("14.\n"));
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(baseHeader(1, 3, 3) + "AB\r\nC", box.read("OUT.BSE"));
}

// The digits split as in the other tests: 1000 is 10 cells by 0 lines, 12345 is 123 by 45.
// Appending takes the layout from the header, except that an empty file has none and the option's
// digits count, as in "/N1000A".
TEST(NotationToBraille, LayoutWithoutRoomIsRefusedBeforeTheOutputIsTouched) {
  const struct {
    std::string option;
    bool pageLines;
    bool exists;         // an output file before the run
    std::string before;  // its bytes
    std::string message;
  } cases[] = {
      {"/N1000", false, false, "", "桁行数10ます0行では点字を書き込めません."},
      {"/N301", true, false, "", "桁行数3ます1行ではページ行のほかに点字を書き込めません."},
      {"/N12345", false, false, "", "桁行数123ます45行では点字を書き込めません."},
      {"/N1000", false, true, baseHeader(1) + "AB\r\n", "桁行数10ます0行では点字を書き込めません."},
      {"/N1000A", false, true, "", "桁行数10ます0行では点字を書き込めません."},
      {"/NA", false, true, baseHeader(1, 32, 0) + "AB\r\n", "桁行数32ます0行では点字を書き込めません."},
      {"/NA", true, true, baseHeader(1, 3, 1) + "AB\r\n", "桁行数3ます1行ではページ行のほかに点字を書き込めません."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option + (c.exists ? " on a file of " + std::to_string(c.before.size()) + " bytes" : " on no file"));
    Sandbox box;
    if (c.pageLines) turnOnPageLines(box);
    if (c.exists) box.write("OUT.BSE", c.before);
    const RunResult run = convert(box, c.option, crlf("1.\n"));
    EXPECT_EQ(1, run.status);
    const std::string refusal = sjis(c.message + " (OUT.BSE)\n");
    // Without this stop, a shorter output would make the subtraction below wrap around and substr
    // throw.
    ASSERT_GE(run.out.size(), refusal.size());
    EXPECT_EQ(refusal, run.out.substr(run.out.size() - refusal.size()));
    // A refused run must not create the output either, where none existed before.
    ASSERT_EQ(c.exists, box.exists("OUT.BSE"));
    if (c.exists) {
      EXPECT_EQ(c.before, box.read("OUT.BSE"));
    }
  }
}

// On Linux, /dev/full can be opened but every write to it fails with "no space left", so the
// messages up to the layout still appear.
TEST(NotationToBraille, FailedWriteEndsWithTheWriteErrorInsteadOfThePageCount) {
  Sandbox box;
  box.write("IN.TXT", crlf("1.12./\n"));
  const RunResult run = box.run({"/N", "IN.TXT", "/dev/full"});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(Banner + sjis("入力ファイル: IN.TXT\n出力ファイル: /dev/full\n新規に書き込みます.\n"
                          "ページ行にも書き込みます.\nKETA=32 GYOU=22.\n"
                          "ファイルに書き込めませんでした. (/dev/full)\n"),
            run.out);
}

// The input is opened first; when that fails, the run ends before it names or touches the output.
TEST(NotationToBraille, MissingInputLeavesAnExistingOutputAsItWas) {
  Sandbox box;
  box.write("OUT.BSE", baseHeader(1) + "AB\r\n");
  const RunResult run = box.run({"/N", "NONE.TXT", "OUT.BSE"});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(Banner + sjis("入力ファイル: NONE.TXT\nファイルがオープンできませんでした. (NONE.TXT)\n"), run.out);
  EXPECT_EQ(baseHeader(1) + "AB\r\n", box.read("OUT.BSE"));
}

TEST(NotationToBraille, AppendToAFileWithABadHeaderIsRefusedAndLeavesItAsItWas) {
  Sandbox box;
  // 511 blanks make the first line one byte shorter than a header line. The layout would come from
  // this header, so the run stops before the KETA line.
  const std::string bad = std::string(511, ' ') + "\r\nAB\r\n";
  box.write("OUT.BSE", bad);
  const RunResult run = convert(box, "/NA", crlf("1.\n"));
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(Banner + sjis("入力ファイル: IN.TXT\n出力ファイル: OUT.BSE\n追加で書き込みます.\n"
                          "ページ行にも書き込みます.\nBASEファイルのエラーです. (OUT.BSE)\n"),
            run.out);
  EXPECT_EQ(bad, box.read("OUT.BSE"));
}

TEST(NotationToBraille, OptionEGoesOnIntoTheEditorOnTheClosedOutput) {
  Sandbox box;
  const RunResult run = convert(box, "/NE", crlf("1.12./\n"));
  EXPECT_EQ(0, run.status);
  const std::string handOver = sjis("PAGE=1\n続けて変換した点字ファイルを編集します.\n");
  EXPECT_NE(std::string::npos, run.out.find(handOver));
  // The search starts at the hand-over message because the conversion's own "出力ファイル: OUT.BSE"
  // contains the same text earlier on.
  EXPECT_NE(std::string::npos, run.out.find(sjis("ファイル: OUT.BSE\n"), run.out.find(handOver)));
  EXPECT_EQ(baseHeader(1) + "AB\r\n", box.read("OUT.BSE"));
}
