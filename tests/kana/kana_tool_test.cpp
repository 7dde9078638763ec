// tests/kana/kana_tool_test.cpp - tactiko-kana run as a user runs it, on the installed UniDic.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"
#include "support/small_disk.h"

namespace {

constexpr char UniDic[] = "/var/lib/mecab/dic/unidic";

std::string toolPath() { return (std::filesystem::path(TACTIKO_EXE).parent_path() / "tactiko-kana").string(); }

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A page file -b is to replace, and the text whose page file is much longer.
const std::string OldPages = std::string(504, ' ') + "00013222\r\nAB\r\n";

std::string rainyText() {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "雨が降る日は家で本を読む。\n";
  return text;
}

// The scratch files of name left in dir (".NAME.XXXXXX").
int scratchFilesOf(const std::string& dir, const std::string& name) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    count += entry.path().filename().string().rfind("." + name + ".", 0) == 0;
  }
  return count;
}

class KanaTool : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(toolPath())) GTEST_SKIP() << "tactiko-kana is not built (no MeCab)";
    if (!std::filesystem::exists(std::string(UniDic) + "/dicrc")) GTEST_SKIP() << "UniDic is not installed";
  }
  RunResult run(std::vector<std::string> args) const {
    args.insert(args.begin(), {"-d", UniDic});
    return runProgramIn(dir.path(), toolPath(), args);
  }
  // The text lines of a Notation file after its heading line, as they are stored (UTF-8
  // after UTF-8 input).
  std::string body(const std::string& name) const {
    const std::string text = readFile(dir.file(name));
    return text.substr(text.find("\r\n") + 2);
  }
  TempDir dir;
};

}  // namespace

TEST_F(KanaTool, SentencesBecomeBrailleKanaOneLineEach) {
  writeFile(dir.file("in.txt"),
            "今日は学校へ行きます。\n"
            "お父さんは「ありがとう」と言った。\n"
            "\n"
            "ＮＨＫのニュースで3本の映画を見た?\n");
  const RunResult r = run({"--no-wrap", "in.txt", "out.txt"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_TRUE(has(r.err, "dictionary /var/lib/mecab/dic/unidic (UniDic")) << r.err;
  const std::string text = readFile(dir.file("out.txt"));
  EXPECT_EQ(0u, text.rfind("; tactiko-kana, ", 0));
  EXPECT_EQ("キョーワ　ガッコーエ　イキマス。\r\n"
            "オトーサンワ　「アリガトー」ト　イッタ。\r\n"
            "\r\n"
            "ＮＨＫ　ノ　ニュースデ　３ボンノ　エイガヲ　ミタ？\r\n",
            body("out.txt"));
}

TEST_F(KanaTool, WrappedLinesAndTheInProcessConversionGiveTheTwoStepPageFile) {
  std::string paragraph;
  for (int i = 0; i < 6; ++i) paragraph += "日本点字図書館は東京都新宿区にある。";
  writeFile(dir.file("in.txt"), paragraph + "\n短い行。\n");
  const RunResult r = run({"-l", "3222", "-b", "one.bse", "in.txt", "out.txt"});
  ASSERT_EQ(0, r.status) << r.err;
  const std::string lines = body("out.txt");
  EXPECT_EQ(0u, lines.rfind("　　ニッポン　テンジ　トショカンワ　", 0)) << lines;
  EXPECT_TRUE(has(lines, "256./\r\n　　ミジカイ　ギョー256./\r\n")) << lines;
  const RunResult two = runProgramIn(dir.path(), TACTIKO_EXE, {"/N3222", "out.txt", "two.bse"});
  ASSERT_EQ(0, two.status);
  EXPECT_EQ(readFile(dir.file("two.bse")), readFile(dir.file("one.bse")));
  // No braille line holds more than 32 cells: every text line ends in a line break.
  const std::string back = readFile(dir.file("one.bse"));
  std::size_t from = back.find("\r\n") + 2, longest = 0;
  for (std::size_t at; (at = back.find("\r\n", from)) != std::string::npos; from = at + 2) longest = std::max(longest, at - from);
  EXPECT_LE(longest, 32u);
}

TEST_F(KanaTool, AUnitLongerThanTheIndentedFirstLineIsCutAtTheLinesEnd) {
  // One compound unit of 31 cells: 30 fit behind the indent, the last kana goes on.
  writeFile(dir.file("user.csv"), "長語,アイウエオアイウエオアイウエオアイウエオアイウエオアイウエオア\n");
  writeFile(dir.file("in.txt"), "長語。\n");
  const RunResult r = run({"-l", "3222", "-u", "user.csv", "-b", "one.bse", "in.txt", "out.txt"});
  ASSERT_EQ(0, r.status) << r.err;
  const std::string lines = body("out.txt");
  EXPECT_EQ("　　アイウエオアイウエオアイウエオアイウエオアイウエオアイウエオ/\r\nア256./\r\n", lines);
  // the page file holds the two lines as written: its first line full, no line of the indent alone
  const std::string back = readFile(dir.file("one.bse"));
  EXPECT_TRUE(has(back, "\r\n  ABCFIABCFIABCFIABCFIABCFIABCFI\r\nA4")) << back;
}

TEST_F(KanaTool, TheInProcessConversionTakesTheUsersSettingsAsTactikoDoes) {
  // Page lines with their numbers, from the user's own settings only.
  std::filesystem::create_directories(dir.file(".config/tactiko"));
  writeFile(dir.file(".config/tactiko/CONFIG.DAT"), "-q=1\r\n-n=1\r\n");
  std::string text;
  for (int i = 0; i < 30; ++i) text += "雨が降る。\n";
  writeFile(dir.file("in.txt"), text);
  const RunResult r = run({"-b", "one.bse", "in.txt", "out.txt"});
  ASSERT_EQ(0, r.status) << r.err;
  const RunResult two = runProgramIn(dir.path(), TACTIKO_EXE, {"/N", "out.txt", "two.bse"});
  ASSERT_EQ(0, two.status);
  const std::string base = readFile(dir.file("one.bse"));
  EXPECT_EQ(readFile(dir.file("two.bse")), base);
  EXPECT_NE(std::string::npos, base.find("\r\n" + std::string(30, ' ') + "#A\r\n")) << base.substr(0, 700);
  EXPECT_NE(std::string::npos, base.find("\r\n" + std::string(30, ' ') + "#B\r\n"));
}

TEST_F(KanaTool, CheckListNamesUnknownWordsAndAmbiguousReadings) {
  writeFile(dir.file("in.txt"), "明日は雨。\n犬と彁が来た。\n");  // 彁: in Shift-JIS, in no dictionary
  const RunResult r = run({"--no-wrap", "--check", "check.txt", "in.txt", "out.txt"});
  ASSERT_EQ(0, r.status) << r.err;
  const std::string check = readFile(dir.file("check.txt"));
  EXPECT_TRUE(has(check, "1:1\t明日\tアシタ\tseveral readings")) << check;
  EXPECT_TRUE(has(check, "2:3\t彁\t彁\tunknown to the dictionary")) << check;
  EXPECT_EQ("アシタワ　アメ。\r\nイヌト　彁ガ　キタ。\r\n", body("out.txt")) << "an unknown kanji word is kept for the conversion's report";
}

TEST_F(KanaTool, ACharacterNoTableWritesIsToldWithItsLineAndIsADoubt) {
  writeFile(dir.file("in.txt"), "雨。\n★とα線。\n");  // ★ has a braille form, α none
  const RunResult r = run({"--no-wrap", "--check", "check.txt", "in.txt", "out.txt"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_TRUE(has(r.err, "in.txt: line 2, column 3: α has no braille form in the tables; it is left out")) << r.err;
  EXPECT_FALSE(has(r.err, "★")) << r.err;
  EXPECT_TRUE(has(readFile(dir.file("check.txt")), "2:3\tα\tα\tno braille table writes it")) << readFile(dir.file("check.txt"));
  // and a doubt of the proofreading record
  ASSERT_EQ(0, run({"-b", "out.bse", "in.txt", "out.txt"}).status);
  EXPECT_TRUE(has(readFile(dir.file("out.bse.proof")), R"("word":"α","reading":"α","reason":"unwritable")"))
      << readFile(dir.file("out.bse.proof"));
}

TEST_F(KanaTool, TheAtSignOfAnAddressIsWrittenAndNotReported) {
  writeFile(dir.file("in.txt"), "info@example.jpに送る。\n");
  const RunResult r = run({"--no-wrap", "in.txt", "out.txt"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_FALSE(has(r.err, "no braille form")) << r.err;
  EXPECT_EQ("“ｉｎｆｏ＠ｅｘａｍｐｌｅ．ｊｐ”　ニ　オクル。\r\n", body("out.txt"));
}

TEST_F(KanaTool, UserDictionaryInShiftJisForcesItsWords) {
  writeFile(dir.file("user.csv"), sjis("# 利用者辞書\r\n点字図書館,テンジ　トショカン\r\n花子,ハナコ,人名\r\n"));
  writeFile(dir.file("in.txt"), "花子さんは点字図書館へ行く。\n");
  const RunResult r = run({"--no-wrap", "-u", "user.csv", "in.txt", "out.txt"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ("ハナコ　サンワ　テンジ　トショカンエ　イク。\r\n", body("out.txt"));
}

TEST_F(KanaTool, BadBytesAreReportedWithLineAndColumnAndSkipped) {
  writeFile(dir.file("in.txt"), "雨。\n犬\xFF猫。\n");
  const RunResult r = run({"--no-wrap", "--lossy", "-e", "utf8", "in.txt", "out.txt"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_TRUE(has(r.err, "in.txt: line 2, column 2: byte 0xFF forms no input character; skipped")) << r.err;
  EXPECT_EQ("アメ。\r\nイヌネコ。\r\n", body("out.txt"));
}

TEST_F(KanaTool, ATextNotValidInItsEncodingIsRefusedWithItsFirstBadByte) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"UTF-8 with a stray byte", "雨。\n犬\xFF猫。\n", {"-e", "utf8"}, "line 2, column 2: byte 0xFF is not valid UTF-8"},
      {"Shift-JIS read as UTF-8", sjis("雨。\r\n"), {"-e", "utf8"}, "line 1, column 1: byte 0x89 is not valid UTF-8"},
      {"EUC-JP with a cut character", "\xB1\xAB\xA1\xA3\n\xB8\n", {"-e", "eucjp"},
       "line 2, column 1: byte 0xB8 is not valid EUC-JP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(dir.file("in.txt"), c.bytes);
    std::vector<std::string> args = c.args;
    for (const char* arg : {"--no-wrap", "-b", "out.bse", "in.txt", "out.txt"}) args.push_back(arg);
    const RunResult r = run(args);
    EXPECT_EQ(1, r.status);
    EXPECT_TRUE(has(r.err, "in.txt: " + c.message + "; nothing written")) << r.err;
    EXPECT_FALSE(fileExists(dir.file("out.txt")));
    EXPECT_FALSE(fileExists(dir.file("out.bse")));
  }
}

TEST_F(KanaTool, EucJpIsToldAndReadAndTheOutputFollowsTheInputOrTheOption) {
  // 雨が降る。 in EUC-JP: valid throughout, neither UTF-8 nor read as Shift-JIS.
  writeFile(dir.file("in.txt"), "\xB1\xAB\xA4\xAC\xB9\xDF\xA4\xEB\xA1\xA3\n");
  const RunResult r = run({"--no-wrap", "in.txt", "out.txt"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ(sjis("アメガ　フル。\r\n"), body("out.txt"));  // not UTF-8 input: Shift-JIS out
  ASSERT_EQ(0, run({"--no-wrap", "-E", "utf8", "in.txt", "utf8.txt"}).status);
  EXPECT_EQ("アメガ　フル。\r\n", body("utf8.txt"));
  writeFile(dir.file("u.txt"), "雨が降る。\n");
  ASSERT_EQ(0, run({"--no-wrap", "-E", "sjis", "u.txt", "sjis.txt"}).status);
  EXPECT_EQ(sjis("アメガ　フル。\r\n"), body("sjis.txt"));
  EXPECT_EQ(1, run({"-E", "eucjp", "u.txt", "x.txt"}).status);
}

TEST_F(KanaTool, ShiftJisInputIsToldFromUtf8WithoutBeingAsked) {
  writeFile(dir.file("in.txt"), sjis("今日は雨。\r\nｶﾀｶﾅを書く。\r\n"));
  const RunResult r = run({"--no-wrap", "in.txt", "out.txt"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err.substr(r.err.find('\n') + 1)) << "nothing reported after the dictionary line";
  EXPECT_EQ(sjis("キョーワ　アメ。\r\nカタカナヲ　カク。\r\n"), body("out.txt"));  // as the input, Shift-JIS
}

TEST_F(KanaTool, EmptyInputGivesAnEmptyFile) {
  writeFile(dir.file("in.txt"), "");
  const RunResult r = run({"in.txt", "out.txt"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", readFile(dir.file("out.txt")));
}

TEST_F(KanaTool, RefusalsLeaveNoOutputAndTheInputWhole) {
  writeFile(dir.file("in.txt"), "雨。\n");
  const RunResult missing = runProgramIn(dir.path(), toolPath(), {"-d", dir.file("nodic"), "in.txt", "out.txt"});
  EXPECT_EQ(1, missing.status);
  EXPECT_TRUE(has(missing.err, dir.file("nodic"))) << missing.err;
  EXPECT_TRUE(has(missing.err, "unidic-mecab")) << missing.err;
  EXPECT_FALSE(fileExists(dir.file("out.txt")));

  std::filesystem::create_hard_link(dir.file("in.txt"), dir.file("same.txt"));
  const RunResult same = run({"in.txt", "same.txt"});
  EXPECT_EQ(1, same.status);
  EXPECT_TRUE(has(same.err, "is the input file")) << same.err;
  EXPECT_EQ("雨。\n", readFile(dir.file("in.txt")));

  const RunResult usage = runProgramIn(dir.path(), toolPath(), {"in.txt"});
  EXPECT_EQ(1, usage.status);
  EXPECT_TRUE(has(usage.err, "needs IN.TXT and OUT.TXT")) << usage.err;
  const RunResult help = runProgramIn(dir.path(), toolPath(), {"--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_TRUE(has(help.out, "--no-wrap")) << help.out;
}

TEST_F(KanaTool, AFullDiskLeavesTheOldOutputAndCheckListWhole) {
  SmallDisk disk(64);
  if (!disk.ok()) GTEST_SKIP() << "mounting a small disk needs root";
  std::string text;
  for (int i = 0; i < 200; ++i) text += "雨が降る日は家で本を読む。\n";
  writeFile(dir.file("in.txt"), text);
  const std::string out = disk.path("out.txt"), check = disk.path("check.txt");
  writeFile(out, "old text");
  writeFile(check, "old list");
  disk.fill("FILLER");
  const RunResult r = run({"--check", check, "in.txt", out});
  EXPECT_EQ(1, r.status);
  EXPECT_TRUE(has(r.err, "cannot write")) << r.err;
  EXPECT_EQ("old text", readFile(out));
  EXPECT_EQ("old list", readFile(check));
  EXPECT_EQ(3, std::distance(std::filesystem::directory_iterator(disk.path("")), {}));  // no scratch left
}

TEST_F(KanaTool, APageFileKilledAtAnyWriteIsTheOldOneOrTheNewOneWhole) {
  const char* const strace = "/usr/bin/strace";
  if (::access(strace, X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  writeFile(dir.file("in.txt"), rainyText());
  ASSERT_EQ(0, run({"-b", "new.bse", "in.txt", "out.txt"}).status);
  const std::string after = readFile(dir.file("new.bse"));
  ASSERT_GT(after.size(), 4096u);
  std::vector<std::string> injections;
  for (int n = 1; n <= 40; ++n) injections.push_back("inject=write:signal=SIGKILL:when=" + std::to_string(n));
  for (int n = 1; n <= 3; ++n) injections.push_back("inject=rename:signal=SIGKILL:when=" + std::to_string(n));
  bool finished = false;
  int killedRuns = 0;
  for (const std::string& injection : injections) {
    SCOPED_TRACE(injection);
    writeFile(dir.file("out.bse"), OldPages);
    const RunResult r = runProgramIn(dir.path(), strace, {"-o", "/dev/null", "-f", "-e", injection, toolPath(), "-d",
                                                          UniDic, "-b", "out.bse", "in.txt", "out.txt"});
    const std::string now = readFile(dir.file("out.bse"));
    EXPECT_TRUE(now == OldPages || now == after) << now.size() << " bytes";
    if (r.status == 137) {
      ++killedRuns;
    } else if (has(injection, "write")) {
      finished = true;  // fewer writes than n: every later n runs undisturbed too
      EXPECT_EQ(0, r.status) << r.err;
      EXPECT_EQ(after, now);
      break;
    }
  }
  EXPECT_TRUE(finished);
  EXPECT_GT(killedRuns, 5);
}

TEST_F(KanaTool, APageFileOnAFullDiskOrHeldByAnEditorIsLeftAsItWas) {
  writeFile(dir.file("in.txt"), rainyText());
  {
    writeFile(dir.file("held.bse"), OldPages);
    const int fd = ::open(dir.file("held.bse").c_str(), O_RDWR);
    ASSERT_EQ(0, ::flock(fd, LOCK_EX));  // as an editor holds its file
    const RunResult r = run({"-b", "held.bse", "in.txt", "out.txt"});
    ::close(fd);
    EXPECT_EQ(1, r.status);
    EXPECT_TRUE(has(r.err, "tactiko-kana: held.bse: ほかのプロセスが編集中のファイルです.")) << r.err;
    EXPECT_FALSE(fileExists(dir.file("out.txt")));  // refused before anything was written
    EXPECT_EQ(OldPages, readFile(dir.file("held.bse")));
    EXPECT_EQ(0, scratchFilesOf(dir.path(), "held.bse"));
  }
  SmallDisk disk(64);
  if (!disk.ok()) GTEST_SKIP() << "mounting a small disk needs root";
  const std::string out = disk.path("out.bse");
  writeFile(out, OldPages);
  disk.fill("FILLER");
  const RunResult r = run({"-b", out, "in.txt", "out.txt"});
  EXPECT_EQ(1, r.status);
  EXPECT_TRUE(has(r.out, sjis("ファイルに書き込めませんでした. (" + out + ")\n"))) << utf8(r.out);
  EXPECT_EQ(OldPages, readFile(out));
  EXPECT_EQ(0, scratchFilesOf(disk.path(""), "out.bse"));
}

TEST_F(KanaTool, ALongLineStaysInTextLinesThatTheConversionReadsWhole) {
  std::string line;
  for (int i = 0; i < 400; ++i) line += "雨が降る日は家で本を読む。";
  line += std::string(3000, 'x');  // one unit of 3,000 cells, wider than any braille line
  writeFile(dir.file("in.txt"), line + "\n");
  const RunResult r = run({"-l", "3222", "in.txt", "out.txt"});
  ASSERT_EQ(0, r.status) << r.err;
  const std::string text = sjis(readFile(dir.file("out.txt")));  // /N measures its lines in Shift-JIS
  std::size_t from = 0, longest = 0;
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) longest = std::max(longest, at - from);
  EXPECT_LT(longest, 1023u);
  EXPECT_TRUE(has(utf8(text), "ヨム。アメガ")) << "sentences run on inside the line";
  EXPECT_TRUE(has(utf8(text), "ｘｘｘｘｘｘｘｘｘｘ")) << "ASCII widened";
  EXPECT_EQ(0, runProgramIn(dir.path(), TACTIKO_EXE, {"/N3222", "out.txt", "out.bse"}).status);
}
