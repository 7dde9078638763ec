// tests/e2e/pipe_input_test.cpp - every program given its input through a pipe, a FIFO or a
// process substitution, against the same bytes given as a stored file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"
#include "support/small_disk.h"

namespace {

std::string toolPath(const std::string& name) {
  return (std::filesystem::path(TACTIKO_EXE).parent_path() / name).string();
}

enum class Feed { File, StdinPipe, ProcessSubstitution, Fifo };

struct Fed {
  RunResult run;
  std::string name;  // what the program was given as the input's name
};

// Runs "PROGRAM ARGS" through bash in dir, "@IN@" in args standing for the input file IN
// handed over as feed. The FIFO's writer is ended after the run, so a program that never
// opens its input does not leave it waiting.
Fed runFed(const std::string& dir, Feed feed, const std::string& program, const std::string& args) {
  std::string name, before, after;
  switch (feed) {
    case Feed::File: name = "IN"; break;
    case Feed::StdinPipe: name = "/dev/stdin", before = "cat IN | "; break;
    case Feed::ProcessSubstitution: name = "<(cat IN)"; break;
    case Feed::Fifo:
      name = "FIFO";
      before = "rm -f FIFO; mkfifo FIFO; cat IN > FIFO & writer=$!; ";
      after = "; status=$?; kill $writer 2>/dev/null; wait; exit $status";
      break;
  }
  std::string line = args;
  line.replace(line.find("@IN@"), 4, name);
  const RunResult run = runProgramIn(dir, "/bin/bash", {"-c", before + "\"$PROGRAM\" " + line + after}, "",
                                     {"PROGRAM=" + program});
  return {run, feed == Feed::ProcessSubstitution ? "" : name};
}

// The messages of a run with the input's name taken out, so that runs on different
// names compare (a process substitution's name is a descriptor path of the shell's).
std::string withoutName(std::string text, const std::string& name) {
  if (name.empty()) {
    for (std::size_t at; (at = text.find("/dev/fd/")) != std::string::npos;) {
      std::size_t end = at + 8;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      text.replace(at, end - at, "IN");
    }
    return text;
  }
  for (std::size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, name.size(), "IN");
  return text;
}

const Feed StreamFeeds[] = {Feed::StdinPipe, Feed::ProcessSubstitution, Feed::Fifo};

const char* feedName(Feed feed) {
  switch (feed) {
    case Feed::File: return "file";
    case Feed::StdinPipe: return "/dev/stdin from a pipe";
    case Feed::ProcessSubstitution: return "process substitution";
    case Feed::Fifo: return "FIFO";
  }
  return "";
}

// The PEF names its source and the moment it was made; the rest must match.
std::string withoutPefStamp(const std::string& pef) {
  std::string kept;
  std::size_t from = 0;
  while (from < pef.size()) {
    std::size_t end = pef.find('\n', from);
    end = end == std::string::npos ? pef.size() : end + 1;
    const std::string line = pef.substr(from, end - from);
    if (line.find("<dc:identifier>") == std::string::npos && line.find("<dc:title>") == std::string::npos) kept += line;
    from = end;
  }
  return kept;
}

struct Case {
  const char* what;
  std::string program;  // path of the program; "tactiko" the sandbox's own, beside its tables
  std::string args;     // with @IN@ for the input and OUT for the output
  std::string input;
  bool pef = false;
};

// A BASE file of two pages with a page break, for the readers of BASE files.
std::string twoPages() {
  std::string body;
  for (int i = 0; i < 30; ++i) body += "AB CD " + std::to_string(i) + "\r\n";
  return baseHeader(2, 32, 22) + body;
}

// A UTF-8 text that shows itself as UTF-8 only after 160 KB of ASCII, so that telling
// the encoding needs the whole text, not what a pipe hands over first.
std::string lateUtf8Text() {
  std::string text;
  for (int i = 0; i < 40000; ++i) text += "1.\r\n";
  return text + "\xE3\x82\xA2\xE3\x82\xA4/\r\n";  // アイ
}

}  // namespace

TEST(PipeInput, EachReaderGivesWhatTheStoredFileGives) {
  const std::string tactiko = "tactiko", brf = toolPath("tactiko-brf");
  const std::vector<Case> cases = {
      {"/N of a text told UTF-8 only at its end", tactiko, "/N @IN@ OUT", lateUtf8Text()},
      {"/N of a Shift-JIS text", tactiko, "/N @IN@ OUT", sjis(crlf("1.12./14.\n1.\nアイ\n"))},
      {"/B of a text copied until its two-byte line", tactiko, "/B @IN@ OUT", sjis(crlf("ABC\nDEF\nアイ\n"))},
      {"/B of a BASE file", tactiko, "/B @IN@ OUT", twoPages()},
      {"/R of a BASE file", tactiko, "/R @IN@ OUT", twoPages()},
      {"BRF import measuring its own layout", brf, "import @IN@ OUT", "ABC DEF\r\n\fGH\r\nIJ\r\n\f\fKL"},
      {"BRF import at a layout", brf, "import @IN@ OUT --layout 3204", "ABC DEF\r\n\fGH\r\n"},
      {"BRF export", brf, "export @IN@ OUT", twoPages()},
      {"PEF export", brf, "export --pef @IN@ OUT", twoPages(), true},
  };
  for (const Case& c : cases) {
    Sandbox box;
    box.write("IN", c.input);
    const std::string program = c.program == "tactiko" ? box.path("tactiko") : c.program;
    const Fed file = runFed(box.dir(), Feed::File, program, c.args);
    ASSERT_EQ(0, file.run.status) << c.what << "\n" << file.run.err;
    const std::string expected = box.read("OUT");
    ASSERT_GT(expected.size(), 0u) << c.what;
    for (Feed feed : StreamFeeds) {
      SCOPED_TRACE(std::string(c.what) + ", " + feedName(feed));
      std::filesystem::remove(box.path("OUT"));
      const Fed fed = runFed(box.dir(), feed, program, c.args);
      EXPECT_EQ(0, fed.run.status) << fed.run.err;
      EXPECT_EQ(file.run.out, withoutName(fed.run.out, fed.name));
      EXPECT_EQ(file.run.err, withoutName(fed.run.err, fed.name));
      const std::string got = box.exists("OUT") ? box.read("OUT") : "";
      // Compared whole but not printed whole: a page file of 57 pages would fill the log.
      const bool same = c.pef ? withoutPefStamp(expected) == withoutPefStamp(got) : expected == got;
      EXPECT_TRUE(same) << "the output has " << got.size() << " bytes, from the file " << expected.size()
                        << ", beginning " << got.substr(0, 600);
    }
  }
}

TEST(PipeInput, KanaReadsAPipeAsTheFile) {
  const std::string kana = toolPath("tactiko-kana");
  const std::string uniDic = "/var/lib/mecab/dic/unidic";
  if (!std::filesystem::exists(kana)) GTEST_SKIP() << "tactiko-kana is not built (no MeCab)";
  if (!std::filesystem::exists(uniDic + "/dicrc")) GTEST_SKIP() << "UniDic is not installed";
  // Plain text, and a book (its heading is found by a reading ahead of the whole text).
  for (const std::string& text : {std::string("雨が降る日は家で本を読む。\n晴れた日は外へ出る。\n"),
                                 std::string("# 第一章\n雨が降る。\n\n<<p.2>>\n晴れた。\n")}) {
    TempDir dir;
    writeFile(dir.file("IN"), text);
    const std::string args = "-d " + uniDic + " @IN@ OUT";
    const Fed file = runFed(dir.path(), Feed::File, kana, args);
    ASSERT_EQ(0, file.run.status) << file.run.err;
    const std::string expected = readFile(dir.file("OUT"));
    ASSERT_NE(std::string::npos, expected.find("\r\n"));
    for (Feed feed : StreamFeeds) {
      SCOPED_TRACE(feedName(feed));
      std::filesystem::remove(dir.file("OUT"));
      const Fed fed = runFed(dir.path(), feed, kana, args);
      EXPECT_EQ(0, fed.run.status) << fed.run.err;
      EXPECT_EQ(withoutName(file.run.err, ""), withoutName(fed.run.err, fed.name));
      EXPECT_EQ(expected, fileExists(dir.file("OUT")) ? readFile(dir.file("OUT")) : "");
    }
  }
}

TEST(PipeInput, LayoutRefusesAStreamAndWritesNothing) {
  for (Feed feed : {Feed::StdinPipe, Feed::ProcessSubstitution, Feed::Fifo}) {
    SCOPED_TRACE(feedName(feed));
    TempDir dir;
    writeFile(dir.file("IN"), twoPages());
    writeFile(dir.file("OLD"), twoPages());
    const Fed fresh = runFed(dir.path(), feed, toolPath("tactiko-layout"), "@IN@ OUT 3018");
    EXPECT_EQ(1, fresh.run.status);
    EXPECT_EQ("tactiko-layout: IN: 入力は通常のファイルでなければなりません\n", withoutName(fresh.run.err, fresh.name));
    EXPECT_EQ("", fresh.run.out);
    EXPECT_FALSE(fileExists(dir.file("OUT")));
    const Fed over = runFed(dir.path(), feed, toolPath("tactiko-layout"), "@IN@ OLD 3018");
    EXPECT_EQ(1, over.run.status);
    EXPECT_EQ(twoPages(), readFile(dir.file("OLD")));
  }
}

// A copy that does not fit is no input: the run stops before it writes, rather than
// convert the part that fitted.
TEST(PipeInput, ACopyCutByAFullDiskEndsTheRunUnwritten) {
  SmallDisk disk(64);
  if (!disk.ok()) GTEST_SKIP() << "mounting a small disk needs root";
  Sandbox box;
  box.write("IN", lateUtf8Text());  // 160 KB
  const RunResult run = runProgramIn(box.dir(), "/bin/bash", {"-c", "cat IN | ./tactiko /N /dev/stdin OUT"}, "",
                                     {"TMPDIR=" + disk.path("")});
  EXPECT_EQ(1, run.status);
  EXPECT_NE(std::string::npos, run.out.find(sjis("ファイルがオープンできませんでした. (/dev/stdin)")));
  EXPECT_FALSE(box.exists("OUT"));
}
