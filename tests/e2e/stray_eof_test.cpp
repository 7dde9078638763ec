// tests/e2e/stray_eof_test.cpp - a 0x1A inside the page area of a BASE file: /R, the exports
// and tactiko-layout tell its page and line and give what the file gives without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/run_state.h"
#include "services/book_file.h"
#include "services/book_layout.h"
#include "services/proof_record.h"
#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

std::string toolPath(const std::string& name) {
  return (std::filesystem::path(TACTIKO_EXE).parent_path() / name).string();
}

// Four pages of three lines; body line n holds "AB Cn".
std::string body() {
  std::string text;
  for (int n = 0; n < 12; ++n) text += "AB C" + std::to_string(n) + "\r\n";
  return text;
}

const std::string Header = baseHeader(4, 32, 3);
const std::string Clean = Header + body();

// The same file with a 0x1A put in at the start of body line, at column (0-based).
std::string withMark(int line, std::size_t column, const std::string& marks = "\x1A") {
  std::string text = Clean;
  std::size_t at = Header.size();
  for (int n = 0; n < line; ++n) at = text.find('\n', at) + 1;
  text.insert(at + column, marks);
  return text;
}

struct Tool {
  const char* what;
  std::string program;  // "tactiko": the sandbox's own
  std::vector<std::string> args;
  std::string finding;  // the stray line as the tool reports it for IN.BSE, page 2, line 3
  bool pef = false;
};

std::string toolFinding(const std::string& tool, const std::string& count = "1 byte") {
  return tool + ": IN.BSE: page 2, line 3: " + count +
         " 0x1A (a DOS end of file) inside the page area, left out; the lines behind it follow\n";
}

std::vector<Tool> tools() {
  return {
      {"/R", "tactiko", {"/R", "IN.BSE", "OUT"},
       sjis("ページの中の 0x1A (ファイルの終わりの印) 1 個を読み飛ばし, その後ろも変換しました (最初は 2 ページ 3 行目).\n")},
      {"/R dropping page lines", "tactiko", {"/RP", "IN.BSE", "OUT"},
       sjis("ページの中の 0x1A (ファイルの終わりの印) 1 個を読み飛ばし, その後ろも変換しました (最初は 2 ページ 3 行目).\n")},
      {"BRF export", toolPath("tactiko-brf"), {"export", "IN.BSE", "OUT"}, toolFinding("tactiko-brf")},
      {"BRF export at another layout", toolPath("tactiko-brf"), {"export", "IN.BSE", "OUT", "--layout", "3205"},
       toolFinding("tactiko-brf")},
      {"PEF export", toolPath("tactiko-brf"), {"export", "--pef", "IN.BSE", "OUT"}, toolFinding("tactiko-brf"), true},
      {"HTML export", toolPath("tactiko-brf"), {"export", "--html", "IN.BSE", "OUT"}, toolFinding("tactiko-brf")},
      {"tactiko-layout", toolPath("tactiko-layout"), {"IN.BSE", "OUT", "3205"}, toolFinding("tactiko-layout")},
  };
}

// The PEF names the moment it was made; the rest must match.
std::string withoutPefStamp(const std::string& pef) {
  std::string kept;
  for (std::size_t from = 0; from < pef.size();) {
    std::size_t end = pef.find('\n', from);
    end = end == std::string::npos ? pef.size() : end + 1;
    const std::string line = pef.substr(from, end - from);
    if (line.find("<dc:identifier>") == std::string::npos) kept += line;
    from = end;
  }
  return kept;
}

struct Output {
  RunResult run;
  std::string file;
};

Output runOn(const Tool& tool, const std::string& base) {
  Sandbox box;
  box.write("IN.BSE", base);
  const std::string program = tool.program == "tactiko" ? box.path("tactiko") : tool.program;
  Output out;
  out.run = runProgramIn(box.dir(), program, tool.args);
  out.file = box.exists("OUT") ? box.read("OUT") : "";
  if (tool.pef) out.file = withoutPefStamp(out.file);
  return out;
}

}  // namespace

// Going on loses nothing: every line behind the mark is there, as in the file without it,
// and the run ends well.
TEST(StrayEndOfFile, ReportedWithPageAndLineAndTheOutputGoesOnBehindIt) {
  for (const Tool& tool : tools()) {
    SCOPED_TRACE(tool.what);
    const Output clean = runOn(tool, Clean);
    ASSERT_EQ(0, clean.run.status) << clean.run.err;
    ASSERT_FALSE(clean.file.empty());
    const Output marked = runOn(tool, withMark(5, 2));  // body line 5: page 2, line 3
    EXPECT_EQ(0, marked.run.status);
    EXPECT_EQ(clean.run.out, marked.run.out);
    EXPECT_EQ(clean.run.err + tool.finding, marked.run.err);
    EXPECT_EQ(clean.file, marked.file);
  }
}

// A run of marks at the start of a line is one finding with its count; /R counts all the
// marks and names the first one's place.
TEST(StrayEndOfFile, SeveralMarksAreCountedAndTheFirstPlaceIsNamed) {
  const std::vector<Tool> all = tools();
  const Tool& reverse = all[0];
  std::string three = withMark(5, 0, "\x1A\x1A");
  three.insert(three.rfind("AB C11"), "\x1A");
  const Output clean = runOn(reverse, Clean);
  const Output marked = runOn(reverse, three);
  EXPECT_EQ(0, marked.run.status);
  EXPECT_EQ(clean.file, marked.file);
  EXPECT_EQ(clean.run.err +
                sjis("ページの中の 0x1A (ファイルの終わりの印) 3 個を読み飛ばし, その後ろも変換しました (最初は 2 ページ 3 行目).\n"),
            marked.run.err);
  const Tool& brf = all[2];
  const Output run = runOn(brf, withMark(5, 0, "\x1A\x1A"));
  EXPECT_EQ(toolFinding("tactiko-brf", "2 bytes"), run.run.err);
  EXPECT_EQ(runOn(brf, Clean).file, run.file);
}

// A 0x1A with nothing behind it is the file's end mark, as DOS editors write it: no finding.
TEST(StrayEndOfFile, AnEndMarkAtTheEndIsNoFinding) {
  for (const Tool& tool : tools()) {
    SCOPED_TRACE(tool.what);
    const Output clean = runOn(tool, Clean);
    const Output ended = runOn(tool, Clean + "\x1A\x1A");
    EXPECT_EQ(0, ended.run.status);
    EXPECT_EQ(clean.run.err, ended.run.err);
    EXPECT_EQ(clean.file, ended.file);
  }
}

// A book from tactiko-kana -b is laid out by its record's roles: the mark is reported by
// the first pass and left out of the book's lines too, so the book comes back as it was.
TEST(StrayEndOfFile, ABookLaidOutAgainLeavesTheMarkOut) {
  std::vector<BookBlock> blocks;
  blocks.push_back({BlockKind::Heading, 1, "AB CD", 0, 1, "# x"});
  blocks.push_back({BlockKind::Paragraph, 0, "EF GH IJ KL MN OP QR ST UV WX YZ AB CD EF GH IJ", 0, 2, "p"});
  BookOptions options;
  options.cells = 32;
  options.lines = 5;
  const std::vector<BookPage> pages = layOutBook(blocks, options).volumes[0];
  TempDir dir;
  std::string error;
  auto write = [&](const std::string& name, const std::vector<BookPage>& book) {
    ASSERT_TRUE(writeBookBase(dir.file(name), 3205, book, error)) << error;
    ProofRecord record;
    ASSERT_TRUE(bookRecord(dir.file(name), book, record, error)) << error;
    writeFile(proofRecordPath(dir.file(name)), proofRecordText(record));
  };
  write("CLEAN.BSE", pages);
  std::vector<BookPage> marked = pages;
  ASSERT_GE(marked[0].size(), 3u);
  marked[0][2].cells.insert(3, "\x1A");  // page 1, line 3
  write("IN.BSE", marked);
  closeAllStreams();
  const RunResult clean = runProgramIn(dir.path(), toolPath("tactiko-layout"), {"CLEAN.BSE", "C2.BSE", "3205"});
  ASSERT_EQ(0, clean.status) << clean.err;
  ASSERT_NE(std::string::npos, clean.out.find("laid out by its rules"));
  const RunResult run = runProgramIn(dir.path(), toolPath("tactiko-layout"), {"IN.BSE", "OUT.BSE", "3205"});
  EXPECT_EQ(0, run.status);
  EXPECT_NE(std::string::npos, run.out.find("laid out by its rules")) << run.out;
  EXPECT_EQ("tactiko-layout: IN.BSE: page 1, line 3: 1 byte 0x1A (a DOS end of file) inside the page area, "
            "left out; the lines behind it follow\n",
            run.err);
  EXPECT_EQ(readFile(dir.file("C2.BSE")), readFile(dir.file("OUT.BSE")));
}
