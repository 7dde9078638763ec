// tests/brf/pef_reading_test.cpp - how a PEF document is read: how many times, from a
// pipe, in what time on an element of very many attributes, and what a refusal names.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "brf/pef_documents.h"
#include "brf/pef_import.h"
#include "platform/console.h"
#include "support/files.h"
#include "support/sandbox.h"

namespace {

const char* const Volume4x3 = "<volume cols=\"4\" rows=\"3\" rowgap=\"0\" duplex=\"false\"><section>";


// One 4 x 3 volume, then one whose page is larger: the largest is known only at the end.
const std::string GrowingPef = pefWith(std::string(Volume4x3) + "<page><row>⠁</row></page></section></volume>"
                                       "<volume cols=\"6\" rows=\"4\"><section><page><row>⠃⠃⠃⠃⠃</row></page>"
                                       "</section></volume>");

// The tool is built beside the program.
std::string toolPath() { return (std::filesystem::path(TACTIKO_EXE).parent_path() / "tactiko-brf").string(); }

// tactiko-brf import of IN.PEF in dir into OUT.BSE, with the options.
RunResult runImport(const TempDir& dir, std::vector<std::string> options) {
  std::vector<std::string> args{"import", "IN.PEF", "OUT.BSE"};
  args.insert(args.end(), options.begin(), options.end());
  return runProgramIn(dir.path(), toolPath(), args);
}

// The import of a FIFO into which another thread writes the document.
RunResult importThroughFifo(const TempDir& dir, const std::string& pef, std::vector<std::string> options) {
  const std::string fifo = dir.file("IN.PEF");
  if (::mkfifo(fifo.c_str(), 0600) != 0) return {};
  std::thread writer([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    if (fd < 0) return;
    for (std::size_t done = 0; done < pef.size();) {
      const ssize_t put = ::write(fd, pef.data() + done, pef.size() - done);
      if (put <= 0) break;
      done += static_cast<std::size_t>(put);
    }
    ::close(fd);
  });
  RunResult result = runImport(dir, std::move(options));
  writer.join();
  return result;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(PefReading, TheDocumentIsParsedOnceUnlessALaterPageIsLarger) {
  const std::string onePage = pefWith(std::string(Volume4x3) + "<page><row>⠁⠃</row></page></section></volume>");
  const struct { const char* name; std::string pef; int layout; int parses; } cases[] = {
      {"a layout given", GrowingPef, 603, 1},
      {"the first volume's page is the largest", onePage, 0, 1},
      {"a later page is larger", GrowingPef, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PefImport result = importPefDocument(c.pef, c.layout);
    EXPECT_EQ(0, result.status);
    EXPECT_EQ(c.parses, result.counts.parses);
  }
  // The pass that found the larger page wrote nothing that stays: the file is the 6 x 4 one.
  EXPECT_EQ(baseHeader(2, 6, 4) + "A\r\n  \r\n  \r\n  \r\n" "BBBBB\r\n", importPefDocument(GrowingPef).file);
}

TEST(PefReading, APipeIsReadOnceOrRefused) {
  {
    TempDir dir;
    const RunResult streamed = importThroughFifo(dir, GrowingPef, {"--layout", "0604"});
    EXPECT_EQ(0, streamed.status) << streamed.err;
    EXPECT_EQ(baseHeader(2, 6, 4) + "A\r\n  \r\n  \r\n  \r\n" "BBBBB\r\n", readFile(dir.file("OUT.BSE")));
  }
  {
    TempDir dir;
    const RunResult guessed =
        importThroughFifo(dir, pefWith(std::string(Volume4x3) + "<page><row>⠁</row></page></section></volume>"), {});
    EXPECT_EQ(0, guessed.status) << guessed.err;
    EXPECT_EQ(baseHeader(1, 4, 3) + "A\r\n", readFile(dir.file("OUT.BSE")));
  }
  // Its largest page is known at its end: a second reading is needed, which a pipe cannot give.
  TempDir dir;
  const RunResult refused = importThroughFifo(dir, GrowingPef, {});
  EXPECT_EQ(1, refused.status);
  EXPECT_FALSE(fileExists(dir.file("OUT.BSE")));
  EXPECT_TRUE(has(refused.err, "tactiko-brf: IN.PEF: 入力は通常のファイルでなければなりません\n")) << refused.err;
  EXPECT_TRUE(has(refused.err, "give --layout 0604")) << refused.err;
  EXPECT_FALSE(has(refused.err, "well-formed")) << refused.err;
}

// libxml2 2.9 took quadratic time here (each attribute compared with, and linked behind,
// all before it): 150,000 of them took over half a minute of CPU.
TEST(PefReading, AnElementOfVeryManyAttributesTakesLinearTime) {
  std::string attributes;
  for (int i = 0; i < 150000; ++i) attributes += " a" + std::to_string(i) + "=\"x\"";
  TempDir dir;
  writeFile(dir.file("IN.PEF"), pefWith(std::string(Volume4x3) + "<page><row" + attributes + ">⠁</row></page></section></volume>"));
  const std::string in = dir.file("IN.PEF"), base = dir.file("OUT.BSE");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit cpu{8, 8};  // seconds of CPU: ample for linear time, a tenth of the quadratic
    ::setrlimit(RLIMIT_CPU, &cpu);
    std::string messages;
    consoleUseForTest("", &messages);
    PefImportOptions options;
    options.pefPath = in.c_str();
    options.basePath = base.c_str();
    ::_exit(importPef(options));
  }
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(0, WEXITSTATUS(status));
  EXPECT_EQ(baseHeader(1, 4, 3) + "A\r\n", readFile(base));
}

// A start tag longer than what the parser is given at a time is scanned anew with each
// piece; the pieces grow with it, so the scans add up to a few times its length.
TEST(PefReading, ATagOfMegabytesIsScannedAFewTimesOver) {
  std::string attributes;
  for (int i = 0; i < 400000; ++i) attributes += " a" + std::to_string(i) + "=\"x\"";
  const std::string pef = pefWith(std::string(Volume4x3) + "<page><row" + attributes + ">⠁</row></page></section></volume>");
  const PefImport result = importPefDocument(pef, 403);
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(baseHeader(1, 4, 3) + "A\r\n", result.file);
  EXPECT_GT(pef.size(), 4000000u);
  EXPECT_LE(result.counts.heldOver, 3 * static_cast<long long>(pef.size()));
}

TEST(PefReading, ARefusalNamesTheWholeCodePointAndItsLine) {
  const std::string far(70000, '\n');  // past the 65,535 lines a libxml2 node can hold
  const struct { const char* name; std::string body; const char* message; } cases[] = {
      {"a letter", "<page><row>⠁A</row></page>", "line 3: a row holds U+0041, which is no braille pattern"},
      {"two bytes", "<page><row>é</row></page>", "line 3: a row holds U+00E9, which"},
      {"three bytes", "<page><row>あ</row></page>", "line 3: a row holds U+3042, which"},
      {"four bytes", "<page><row>⠁😀</row></page>", "line 3: a row holds U+1F600, which"},
      {"dots 7 and 8", "<page><row>⣿</row></page>", "line 3: U+28FF raises dot 7 or 8"},
      {"on its own line in the row", "<page><row>⠁\n⠁\n\n⡀</row></page>", "line 3: a row holds U+000A"},
      {"far down", far + "<page><row>⠁★</row></page>", "line 70003: a row holds U+2605, which"},
      {"text far down", far + "<page>\n\n x<row/></page>", "line 70005: text outside a row"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir.file("IN.PEF"), pefWith(std::string(Volume4x3) + c.body + "</section></volume>"));
    const RunResult result = runImport(dir, {"--layout", "0403"});
    EXPECT_EQ(1, result.status);
    EXPECT_TRUE(has(result.err, std::string("tactiko-brf: IN.PEF: ") + c.message)) << result.err;
    EXPECT_FALSE(fileExists(dir.file("OUT.BSE")));
  }
}
