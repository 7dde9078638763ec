// tests/editor/mode_commands_test.cpp - page-line rule, mode switches and the layout command.
#include "editor/mode_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/dispatcher.h"
#include "frame/decimal.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "platform/console.h"
#include "support/files.h"
#include "support/sjis.h"

namespace {

struct Result {
  int result;
  std::string out;
};

// The command text behind the prefix, read as the dispatcher reads it, and the console
// lines that follow it.
Result mode(const char* text, const std::string& input = "") {
  std::string out;
  consoleUseForTest(input, &out);
  const int result = modeCommand(*readDecimal<std::int16_t>(text), commandArgument(text));
  flushConsole();
  return {result, utf8(out)};
}

}  // namespace

TEST(ModeCommand, SwitchesChangeOnlyTheirField) {
  FixtureBrailleFile file(baseHeader() + "AB\r\n");
  state.brailleFile.seek(BodyOffset + 4);
  const struct {
    const char* text;
    const char* out;
    int pageLine, input;
  } cases[] = {
      {"22", "ページ行に書き込みません.", 1, 0},
      {"24", "編集モードです.", 1, 1},
      {"21", "ページ行に書き込みます.", 0, 1},
      {"23", "閲覧モードです.", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Result r = mode(c.text);
    EXPECT_EQ(readDecimal<std::int16_t>(c.text), r.result);
    EXPECT_EQ(c.out, r.out);
    EXPECT_EQ(c.pageLine, state.editor.pageLine);
    EXPECT_EQ(c.input, state.editor.inputMode);
    EXPECT_EQ(BodyOffset + 4, state.brailleFile.tell());
  }
  EXPECT_EQ(baseHeader() + "AB\r\n", file.contents());
  for (const char* other : {"26", "29"}) EXPECT_EQ(-1, mode(other).result) << other;
}

TEST(ModeCommand, LayoutGivenAfterTheDotIsWrittenAtOnce) {
  FixtureBrailleFile file(baseHeader(7, 20, 10) + "AB\r\nCD");
  state.place.cellsPerLine = 20;
  state.place.linesPerPage = 10;
  state.editor.inputMode = 1;
  state.place.page = 2;
  state.brailleFile.seek(state.brailleFile.length());
  const Result r = mode("25.3218");
  EXPECT_EQ(25, r.result);
  EXPECT_EQ("書き込みました.閲覧モードに入ります.1:1:1\n", r.out);
  EXPECT_EQ(baseHeader(7, 32, 18) + "AB\r\nCD", file.contents());
  EXPECT_EQ(32, state.place.cellsPerLine);
  EXPECT_EQ(18, state.place.linesPerPage);
  EXPECT_EQ(0, state.editor.inputMode);
  EXPECT_EQ(0, state.place.page);
  EXPECT_EQ(BodyOffset, state.brailleFile.tell());
}

TEST(ModeCommand, OutOfRangeAfterTheDotAsksAtTheConsole) {
  FixtureBrailleFile file(baseHeader(1, 5, 8));
  state.place.cellsPerLine = 5;
  state.place.linesPerPage = 8;
  const Result r = mode("25.150", "4020\n");
  EXPECT_EQ("新しい桁行数を半角4桁の数値で指定します。現在の桁行数は 0508 です。\n"
            "書き込みました.閲覧モードに入ります.1:1:1\n",
            r.out);
  EXPECT_EQ(baseHeader(1, 40, 20), file.contents());
}

TEST(ModeCommand, RefusedLayoutsChangeNothing) {
  const std::string header = baseHeader(1, 32, 22);
  const struct {
    const char* text;
    const char* answer;
    bool prompted;
  } cases[] = {
      {"25", "\n", true},    {"25", "word\n", true}, {"25", "201\n", true},
      {"25", "10000\n", true}, {"25", "", true},       // the end of input answers nothing
      {"25.3201", "", false}, {"25.300", "", false},  // a page of fewer than two lines
      {"25", "1201\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + c.answer);
    resetRunState();
    FixtureBrailleFile file(header + "AB\r\n");
    state.editor.inputMode = 1;
    state.brailleFile.seek(BodyOffset + 4);
    const Result r = mode(c.text, c.answer);
    EXPECT_EQ(25, r.result);
    const std::string prompt = "新しい桁行数を半角4桁の数値で指定します。現在の桁行数は 3222 です。\n";
    EXPECT_EQ((c.prompted ? prompt : "") + "桁行数は変更されませんでした.", r.out);
    EXPECT_EQ(header + "AB\r\n", file.contents());
    EXPECT_EQ(32, state.place.cellsPerLine);
    EXPECT_EQ(22, state.place.linesPerPage);
    EXPECT_EQ(1, state.editor.inputMode);
  }
}
