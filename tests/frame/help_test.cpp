// tests/frame/help_test.cpp - COMMAND.DAT sections and LOG.DAT.
#include "frame/help.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "platform/console.h"
#include "support/files.h"

namespace {

struct HelpFile {
  explicit HelpFile(const std::string& text) {
    writeFile(dir.file("COMMAND.DAT"), text);
    state.commandFile.open(dir.file("COMMAND.DAT").c_str(), "r");
  }
  TempDir dir;
};

struct Printed {
  int result;
  std::string out;
};

Printed help(int n) {
  std::string out;
  consoleUseForTest("", &out);
  const int result = printHelpSection(static_cast<std::int16_t>(n));
  flushConsole();
  return {result, out};
}

}  // namespace

TEST(PrintHelpSection, SectionsInOrderAndBeyondTheLast) {
  HelpFile file("zero\r\n#1 one\r\nuno\r\n#2\r\ntwo\r\n#99\r\nend\r\n");
  const struct {
    int n;
    int result;
    const char* out;
  } cases[] = {
      {0, 0, "zero\n"}, {1, 1, "uno\n"}, {2, 2, "two\n"}, {50, 50, ""}, {99, 99, "end\n"}, {100, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const Printed printed = help(c.n);
    EXPECT_EQ(c.result, printed.result);
    EXPECT_EQ(c.out, printed.out);
  }
}

TEST(PrintHelpSection, RepeatedNumbersPrintBothAndTheLastHeadingDecides) {
  HelpFile file("#2\r\ntwo\r\n#99\r\nend\r\n#2\r\ndos");
  EXPECT_EQ("two\ndos", help(2).out);
  const Printed late = help(99);  // printed, yet beyond the last heading
  EXPECT_EQ("end\n", late.out);
  EXPECT_EQ(-1, late.result);
}

TEST(PrintHelpSection, HeadingWithoutNumberStartsSectionZeroAgain) {
  HelpFile file("#5\r\nfive\r\n#\r\nagain\r\n");
  EXPECT_EQ("again\n", help(0).out);
  EXPECT_EQ(-1, help(5).result);
  EXPECT_EQ(-1, help(1).result);
}

TEST(LastFileName, SavedWithoutLineEndAndLoadedCutAtOne) {
  TempDir dir;
  copyBounded(state.logPath, dir.file("LOG.DAT").c_str());
  copyBounded(state.brailleFileName, "BOOK.BSE");
  saveLastFileName();
  // Not there yet, so the working directory makes it absolute.
  EXPECT_EQ(std::filesystem::current_path().string() + "/BOOK.BSE", readFile(dir.file("LOG.DAT")));
  writeFile(dir.file("LOG.DAT"), "OTHER.BSE\r\nrest");
  loadLastFileName();
  EXPECT_STREQ("OTHER.BSE", state.brailleFileName);
}

TEST(LastFileName, MissingLogGivesAnEmptyName) {
  TempDir dir;
  copyBounded(state.logPath, dir.file("LOG.DAT").c_str());
  copyBounded(state.brailleFileName, "OLD");
  loadLastFileName();
  EXPECT_STREQ("", state.brailleFileName);
}
