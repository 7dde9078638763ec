// tests/e2e/number_limits_test.cpp - numbers too large for their field are refused, never wrapped.
#include <gtest/gtest.h>

#include <string>

#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

const std::string Book = std::string(504, ' ') + "00013222\r\nAB";

// What page 1 of a file holding one line of the cell shows, as the editor renders it.
std::string renderedCell(const std::string& cell) {
  Sandbox box;
  box.write("ONE.BSE", std::string(504, ' ') + "00013222\r\n" + cell + "\r\n");
  const std::string out = box.run({"ONE.BSE"}, "1\n").out;
  const std::string header = sjis("ページ=1\n");
  const std::size_t at = out.find(header);
  if (at == std::string::npos) return "";
  const std::size_t from = at + header.size();
  return out.substr(from, out.find('\n', from) - from);
}

}  // namespace

TEST(NumberLimits, BrowsePageNumbersPastSixteenBitsShowThatPage) {
  const std::string a = renderedCell("A"), b = renderedCell("B"), c = renderedCell("C");
  ASSERT_FALSE(a.empty());
  ASSERT_NE(a, b);
  ASSERT_NE(b, c);
  // Forty thousand pages of two lines: one cell, then an empty line.
  std::string big = std::string(504, ' ') + "99993202\r\n";
  for (int page = 1; page <= 40000; ++page) big += (page == 32768 ? "B" : page == 35000 ? "C" : "A") + std::string("\r\n\r\n");
  Sandbox box;
  box.write("BIG.BSE", big);
  const RunResult run = box.run({"BIG.BSE"}, "32768\n35000\n+\n40000\n99999999999999999999\n");
  EXPECT_EQ(0, run.status);
  const std::string shown = sjis("ページ=32768\n") + b + "\n\n" + sjis("ページ=35000\n") + c + "\n\n" +
                            sjis("ページ=35000\n") + c + "\n\n" + sjis("ページ=40000\n") + a + "\n\n" +
                            sjis("ページ=40001\n");  // beyond the last page: the end, and no lines
  EXPECT_NE(std::string::npos, run.out.find(shown)) << utf8(run.out);
}

TEST(NumberLimits, OverflowingSettingsAreReportedAsWrittenAndLeftAsTheyWere) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"-k=99999999999999999999", "CONFIG.DAT の -k=99999999999999999999 は範囲外です (1〜99). 値は変更しません.\n"},
      {"-g=-99999999999999999999", "CONFIG.DAT の -g=-99999999999999999999 は範囲外です (1〜99). 値は変更しません.\n"},
      {"-c=99999", "CONFIG.DAT の -c=99999 は範囲外です (1〜1000). 値は変更しません.\n"},
      {"-c=65656", "CONFIG.DAT の -c=65656 は範囲外です (1〜1000). 値は変更しません.\n"},  // 120 when wrapped
      {"-p=65536", "CONFIG.DAT の -p=65536 は範囲外です (-32768〜32767). 値は変更しません.\n"},
  };
  std::string config;
  std::string messages;
  for (const auto& c : cases) {
    config += std::string(c.line) + "\r\n";
    messages += sjis(c.message);
  }
  Sandbox box;
  box.write("CONFIG.DAT", config + "-k=65576\r\n");  // 40 when wrapped
  const RunResult run = box.run({"NEW.BSE"}, ";\n");
  EXPECT_EQ(0, run.status);
  EXPECT_NE(std::string::npos, run.out.find(messages)) << utf8(run.out);
  // The layout and the page-line switch kept their defaults.
  EXPECT_NE(std::string::npos, run.out.find(sjis("ページ行に書き込みます.\n桁行数は32ます22行,")));
  EXPECT_EQ("00013222", box.read("NEW.BSE").substr(504, 8));
}

TEST(NumberLimits, ALayoutNumberPastSixteenBitsRefusesTheSwitch) {
  for (const char* option : {"/N99999", "/n65738", "/B4294970518"}) {  // the last two are 202 and 3222 wrapped
    SCOPED_TRACE(option);
    Sandbox box;
    box.write("IN.TXT", "1.\r\n");
    const RunResult run = box.run({option, "IN.TXT", "OUT.BSE"});
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.out.find(sjis("不明なスイッチです: ") + option + "\n"));
    EXPECT_FALSE(box.exists("OUT.BSE"));
  }
}

TEST(NumberLimits, OverflowingCommandsAreRefusedAndChangeNothing) {
  const std::string kept = sjis("桁行数は変更されませんでした.");
  const struct {
    const char* input;
    std::string shows;
  } cases[] = {
      {"$15.65537\n", "?\n"},  // cell 1 when wrapped
      {"$16.65537\n", "?\n"},
      {"$17.65537\n", "?\n"},
      {"$65547\n", "?\n"},           // 11, delete the last cell, when wrapped
      {"$65635\n$1\n", "?\nPage=1 Line=1 Cell=1\n"},  // 99 would have ended the input
      {"$25.65738\n65738\n", sjis("現在の桁行数は 3222 です。\n") + kept},  // 202 both times when wrapped
      {"V99999999999\n", sjis("99999999999ページ目はありません.\n")},
      {"g4294967297\n", sjis("4294967297ページ目はありません.\n")},  // page 1 when wrapped at 32 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    Sandbox box;
    box.write("BOOK.BSE", Book);
    const RunResult run = box.run({"BOOK.BSE"}, c.input);
    EXPECT_EQ(0, run.status);
    EXPECT_NE(std::string::npos, run.out.find(c.shows)) << utf8(run.out);
    EXPECT_EQ(std::string::npos, run.out.find(sjis("ます目"))) << utf8(run.out);
    EXPECT_EQ(Book, box.read("BOOK.BSE"));
  }
}
