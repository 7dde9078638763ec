// tests/tables/dot_view_test.cpp - code characters to Unicode braille patterns.
#include "tables/dot_view.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/run_state.h"
#include "platform/console.h"
#include "support/files.h"
#include "support/sjis.h"

namespace {

constexpr char Table[] =
    "000000 　\n"
    "100000Aア\n"
    "001111#＃\n"
    "111111=メ\n"
    "010010Bイ\n"
    "110000Bヰ\n"     // the same code again: the first line gives the pattern
    ";11111Qコメ\n"   // a comment carries no code
    "1x1000K\n"       // a damaged pattern: only the "1" bytes are raised dots
    "10000\n";        // too short to carry a code

std::string patterns(const std::string& codes) { return dotPatterns(codes.data(), codes.size()); }

}  // namespace

TEST(DotPatterns, OnePatternPerCodeFromItsFirstTableLine) {
  FixtureTable table(state.cellTableFile, Table);
  const struct {
    std::string codes;
    std::string expected;
  } cases[] = {
      {" ", "⠀"},
      {"A#=", "⠁⠼⠿"},
      {"B", "⠒"},                                   // dots 2 and 5, not the later 1 and 2
      {"K", "⠅"},
      {std::string("Qz\0\xFF", 4), "⠀⠀⠀⠀"},         // no line carries them: blank, columns kept
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codes);
    EXPECT_EQ(c.expected, patterns(c.codes));
  }
}

TEST(DotPatterns, AnEmptyTableShowsBlanks) {
  FixtureTable table(state.cellTableFile, "");
  EXPECT_EQ("⠀⠀", patterns("AB"));
}

TEST(DotViewOn, OnlyAUtf8ConsoleWithTheKeySet) {
  const struct {
    ConsoleEncoding encoding;
    std::int16_t key;
    bool on;
  } cases[] = {
      {ConsoleEncoding::Utf8, 1, true},      {ConsoleEncoding::Utf8, -1, true},
      {ConsoleEncoding::Utf8, 0, false},     {ConsoleEncoding::ShiftJis, 1, false},
      {ConsoleEncoding::ShiftJis, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    setConsoleEncoding(c.encoding);
    state.settings.dotView = c.key;
    EXPECT_EQ(c.on, dotViewOn());
  }
}

// The line of patterns goes out after the converted text printed before it, not ahead of it.
TEST(PrintDotLine, FollowsTheTextBeforeIt) {
  FixtureTable table(state.cellTableFile, Table);
  std::string out;
  consoleUseForTest("", &out);
  setConsoleEncoding(ConsoleEncoding::Utf8);
  consolePrint(sjis("ページ=1\n").c_str());
  printDotLine("A ", 2);
  consolePrint(sjis("ア　\n").c_str());
  flushConsole();
  EXPECT_EQ("ページ=1\n⠁⠀\nア　\n", out);
}
