// tests/e2e/overwrite_test.cpp - typing over the middle of a file after browsing ($24).
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

// Cells take the place of cells and go in before a line end they meet; "/", a wrap and
// "*" step to the next line or page, a due page line is stepped over: every line end
// stays, and nothing after the typed cells moves. At the end of the file writing goes
// on as it does there.
TEST(Overwrite, TypingOverTheMiddleOfAFileKeepsItsLines) {
  const struct {
    const char* what;
    std::string before;
    std::string typed;  // after page 1 was shown and $24
    std::string after;
  } cases[] = {
      {"a short line grows, / steps to the next", baseHeader() + "AB\r\nCDEF\r\nGH\r\n", "1.1.1.1./12.\n",
       baseHeader() + "AAAA\r\nBDEF\r\nGH\r\n"},
      {"a cell on a full line wraps onto the next line", baseHeader(1, 3, 22) + "AB\r\nCDEF\r\nGH\r\n",
       "12.12.12.12.12.\n", baseHeader(1, 3, 22) + "BBB\r\nBBEF\r\nGH\r\n"},
      {"* steps to the next page", baseHeader(2, 32, 2) + "AB\r\nCD\r\nEF\r\nGH\r\n", "12.*12.\n",
       baseHeader(2, 32, 2) + "BB\r\nCD\r\nBF\r\nGH\r\n"},
      {"a due page line is stepped over", baseHeader(1, 32, 3) + "  \r\nAB\r\nCD\r\n", "$22\n12./12.\n",
       baseHeader(1, 32, 3) + "  \r\nBB\r\nBD\r\n"},
      {"past the last line end, writing goes on at the end", baseHeader() + "AB\r\nCD\r\n", "1./1./1./1.*\n",
       baseHeader() + "AB\r\nAD\r\nA\r\nA  \r\n" + [] {
         std::string fill;
         for (int i = 0; i < 18; ++i) fill += "  \r\n";
         return fill;
       }()},
      {"a last line without its end grows", baseHeader() + "AB\r\nC", "12./12.12.\n", baseHeader() + "BB\r\nBB\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    box.write("BOOK.BSE", c.before);
    const RunResult run = box.run({"BOOK.BSE"}, "1\n$24\n" + c.typed + ";\n");
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(c.after, box.read("BOOK.BSE"));
  }
}

// The echo is that of typing at the end: the display texts, "↓" at each line break.
TEST(Overwrite, TheEchoStaysAsAtTheEnd) {
  Sandbox box;
  box.write("BOOK.BSE", baseHeader() + "AB\r\nCDEF\r\nGH\r\n");
  const RunResult run = box.run({"BOOK.BSE"}, "1\n$24\n1.1.1.1./12.\n;\n");
  EXPECT_NE(std::string::npos, run.out.find(sjis("編集モードです.\n1\nアアアア↓\nイ\n"))) << utf8(run.out);
}

// A line that grows inside the file moves everything behind it: a kill at any write or
// rename of that leaves the old file or the new one, never a mix of the two.
TEST(Overwrite, KilledWhileALineGrowsLeavesTheOldFileOrTheNewOne) {
  const char* const strace = "/usr/bin/strace";
  if (::access(strace, X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += "CD\r\n";
  const std::string before = baseHeader(91) + "A\r\n" + lines;
  const std::string after = baseHeader(91) + "AA\r\n" + lines;  // "A" over "A", then one cell more
  const std::string typed = "1\n$24\n1.1.\n;\n";
  Sandbox box;
  int killedRuns = 0;
  bool finished = false;
  for (int n = 1; n <= 60 && !finished; ++n) {
    SCOPED_TRACE(n);
    box.write("BOOK.BSE", before);
    const std::string injection = "inject=write,pwrite64,rename:signal=SIGKILL:when=" + std::to_string(n);
    const RunResult run = runProgramIn(box.dir(), strace,
                                       {"-o", "/dev/null", "-f", "-e", injection, box.path("tactiko"), "BOOK.BSE"}, typed);
    const std::string now = box.read("BOOK.BSE");
    EXPECT_TRUE(now == before || now == after) << now.size();
    if (run.status == 137) {
      ++killedRuns;
    } else {
      finished = true;
      EXPECT_EQ(after, now);
    }
  }
  EXPECT_TRUE(finished);
  EXPECT_GT(killedRuns, 5);
}
