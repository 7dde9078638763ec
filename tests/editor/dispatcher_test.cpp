// tests/editor/dispatcher_test.cpp - command numbers, help sections, "?" and the end command.
#include "editor/dispatcher.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "platform/console.h"
#include "support/files.h"
#include "support/sjis.h"

namespace {

// Sends command lines through dispatchCommand and checks the console text, the LineOutcome and
// what happens to state.renderLine. The dispatch helper captures the output of one call. The help
// table must be loaded before a line is dispatched. The text ahead of the first "#" line answers
// as section 0.
constexpr char Help[] =
    "zero\n"
    "#12\ntwelve\n"
    "#97\ncommands\n"
    "#100\nhundred\n";

struct Dispatched {
  LineOutcome outcome;
  std::string out;
};

Dispatched dispatch(const char* line) {
  std::string out;
  consoleUseForTest("", &out);
  const LineOutcome outcome = dispatchCommand(line);
  // Flush before out is copied into the result, or text still held by the console would be
  // missing.
  flushConsole();
  return {outcome, out};
}

}  // namespace

TEST(DispatchCommand, NumbersReachHelpSectionsOrGroupsAndEveryOutputEndsInALineEnd) {
  FixtureTable(state.commandFile, Help);
  FixtureBrailleFile file(baseHeader());
  state.brailleFile.seek(BodyOffset);
  copyBounded(state.brailleFileName, "A.BSE");
  const struct {
    const char* line;
    const char* out;
  } cases[] = {
      {"$", "zero\n\n"},           // no digits read as 0
      {"-0", "zero\n\n"},
      {"$H", "commands\n\n"},
      {"-h", "commands\n\n"},
      {"$h12", "commands\n\n"},    // the letter wins over the number
      {"$100", "hundred\n\n"},
      {"$101", "?\n"},             // beyond the last section
      {"$-10", "?\n"},             // a negative section is asked for, then refused
      {"$-5", "?\n"},
      {"$9", "?\n"},
      {"$19", "?\n"},
      {"$29", "?\n"},
      {"$ 2", "編集中のファイル名は A.BSE です.\n"},  // blanks before the number
      {"-2abc", "編集中のファイル名は A.BSE です.\n"},
      {"$8", "閲覧モードです.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    state.render.text[0] = 'x';
    const Dispatched d = dispatch(c.line);
    EXPECT_EQ(sjis(c.out), d.out);
    EXPECT_EQ(LineOutcome::GoOn, d.outcome);
    EXPECT_STREQ("", state.render.text);
  }
}

TEST(DispatchCommand, NinetyNineBecomesTheEndOfInputAndPrintsNothing) {
  FixtureTable(state.commandFile, Help);
  for (const char* line : {"$99", "-99", "$099"}) {
    SCOPED_TRACE(line);
    state.render.text[0] = 'x';
    const Dispatched d = dispatch(line);
    EXPECT_EQ("", d.out);
    EXPECT_EQ(LineOutcome::End, d.outcome);
    EXPECT_EQ('x', state.render.text[0]);
  }
}

TEST(DispatchCommand, TheArgumentIsTheNumberAfterTheFirstDot) {
  // Reading stops at the second dot, so "15.2.9" gives 2. A missing argument and an explicit 0
  // both come back as 0, so commands cannot tell them apart.
  const struct {
    const char* text;
    int argument;
  } cases[] = {{"15.7", 7}, {"15", 0}, {"15.", 0}, {"25. 3222", 3222}, {"15.-3", -3}, {"15.2.9", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.argument, commandArgument(c.text));
  }
}
