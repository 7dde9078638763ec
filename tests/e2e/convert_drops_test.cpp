// tests/e2e/convert_drops_test.cpp - after "/N" and "/B", standard error tells what the
// translation dropped or cut, while standard output and the BASE file stay as they were.
#include <gtest/gtest.h>

#include <string>

#include "pagefile/base_format.h"
#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

const std::string Banner = sjis("TACTIKO Version 1.55  点字ページファイル (BASE) の入力・編集・変換\n");

std::string output(int pages) {
  return Banner + sjis("入力ファイル: IN.TXT\n出力ファイル: OUT.BSE\n新規に書き込みます.\nページ行にも書き込みます.\n") +
         "KETA=32 GYOU=22.\nPAGE=" + std::to_string(pages) + "\n" + sjis("終了しました.\n");
}

RunResult convert(const Sandbox& box, const std::string& option, const std::string& text) {
  box.write("IN.TXT", text);
  return box.run({option, "IN.TXT", "OUT.BSE"});
}

}  // namespace

TEST(DroppedSummary, KanjiAreCountedShownOnceEachWithTheLineOfTheFirst) {
  Sandbox box;
  // Line 1 is read in two pieces and still counts as one line; 漢 comes twice.
  std::string longLine;
  for (int i = 0; i < 400; ++i) longLine += "12.";
  const RunResult run = convert(box, "/N", longLine + "\r\n" + sjis("あ漢か\r\n字い漢\r\n"));
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(output(1), run.out);
  EXPECT_EQ(sjis("表にない文字と点の組 3 個を落としました (最初は 2 行目): 漢 字\n"), run.err);
  // あ 1, か 16, い 12: the kanji leave no cell behind.
  const std::string body = box.read("OUT.BSE").substr(BodyOffset);
  EXPECT_EQ("A*B", body.substr(body.size() - 3));
}

TEST(DroppedSummary, LinesCopiedByBCountTowardsTheLineNumber) {
  Sandbox box;
  const RunResult run = convert(box, "/B", sjis("1.\r\n2.\r\n漢あ\r\n"));
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(sjis("表にない文字と点の組 1 個を落としました (最初は 3 行目): 漢\n"), run.err);
}

TEST(DroppedSummary, AKanaLineThatGrowsPast1023BytesIsReportedAsCut) {
  Sandbox box;
  // 250 キャ are 1000 bytes; as dot numbers ("4.16." each) they would be 1250.
  std::string line;
  for (int i = 0; i < 250; ++i) line += sjis("キャ");
  const RunResult run = convert(box, "/N", sjis("あ\r\n") + line + "\r\n");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(output(1), run.out);
  EXPECT_EQ(sjis("1 行が 1023 バイトを超えたため切り詰められました (最初は 2 行目). 長い行は分けてください.\n"), run.err);
  // What the cut lost: fewer cells than the two of every キャ and the one of あ.
  const std::string body = box.read("OUT.BSE").substr(BodyOffset);
  std::string cells;
  for (char c : body) cells += (c == '\r' || c == '\n') ? "" : std::string(1, c);
  EXPECT_GT(cells.size(), 400U);
  EXPECT_LT(cells.size(), 501U);
}

TEST(DroppedSummary, ACleanFileLeavesStandardErrorEmpty) {
  Sandbox box;
  const RunResult run = convert(box, "/N", sjis("あいうか\r\n1.12./\r\n"));
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(output(1), run.out);
  EXPECT_EQ("", run.err);
}
