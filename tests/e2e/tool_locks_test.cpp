// tests/e2e/tool_locks_test.cpp - no program writes a file an editor holds, nor one output over another.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/held_lock.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

// Checks that an output locked by another process, or named twice in one command, stops a run
// before it changes any of its outputs. The conversion tools go through expectRefused, which
// builds a new sandbox for each table row, holds one output with a HeldLock and looks at what the
// refused run left. The editor differs: a refused V or B save ends that save only, and the session
// goes on. The last test needs no HeldLock, because a real tactiko-kana run, slowed down by
// strace, is the one in the way.
constexpr char UniDic[] = "/var/lib/mecab/dic/unidic";
const std::string Base = std::string(504, ' ') + "00013222\r\nAB\r\nCF\r\n";
const std::string Old = "OLD CONTENTS\r\n";
// Kept in UTF-8, as the conversion tools print it; the editor's output is compared after sjis()
// has converted it.
const std::string BusyWords = "ほかのプロセスが編集中のファイルです.";

std::string tool(const std::string& name) { return (std::filesystem::path(TACTIKO_EXE).parent_path() / name).string(); }

bool kanaRuns() {
  return std::filesystem::exists(tool("tactiko-kana")) && std::filesystem::exists(std::string(UniDic) + "/dicrc");
}

// A sandbox with a BASE file, its BRF and PEF, a plain text and a book laid out by tactiko-kana.
void writeInputs(const Sandbox& box, bool withBook) {
  box.write("IN.BSE", Base);
  box.write("IN.TXT", "今日は学校へ行きます。\n");
  // The imports need these files. ASSERT macros return from the function they stand in, which is
  // why this helper returns void.
  ASSERT_EQ(0, runProgramIn(box.dir(), tool("tactiko-brf"), {"export", "IN.BSE", "IN.BRF"}).status);
  ASSERT_EQ(0, runProgramIn(box.dir(), tool("tactiko-brf"), {"export", "--pef", "IN.BSE", "IN.PEF"}).status);
  if (!withBook) return;
  box.write("BOOK.TXT", "# 第一章\n今日は学校へ行きます。\n## 節\n本を読みました。\n");
  ASSERT_EQ(0, runProgramIn(box.dir(), tool("tactiko-kana"), {"-d", UniDic, "BOOK.TXT", "BOOK.NTX", "-b", "BOOK.BSE"})
                   .status);
  ASSERT_TRUE(box.exists("BOOK.BSE.proof"));
}

// One refused run. The program name serves both to find the executable and as the prefix expected
// in its message.
struct Writer {
  const char* what;
  const char* program;
  std::vector<std::string> args;
  std::string held;                 // the output an editor holds
  std::vector<std::string> others;  // outputs of the same run that must not appear either
};

// The dictionary flag asks for the book among the inputs. The -d arguments depend on the program
// instead, so the book layout row gets the book but no -d.
void expectRefused(const Writer& w, bool dictionary) {
  SCOPED_TRACE(w.what);
  Sandbox box;
  writeInputs(box, dictionary);
  box.write(w.held, Old);
  std::vector<std::string> args = w.args;
  if (std::string(w.program) == "tactiko-kana") args.insert(args.begin(), {"-d", UniDic});
  // The lock lasts to the end of the function, so the contents are compared while the file is
  // still held.
  HeldLock editor(box.path(w.held));
  const RunResult run = runProgramIn(box.dir(), tool(w.program), args);
  EXPECT_EQ(1, run.status);
  EXPECT_NE(std::string::npos, run.err.find(std::string(w.program) + ": " + w.held + ": " + BusyWords)) << run.err;
  EXPECT_EQ(Old, box.read(w.held));
  for (const std::string& other : w.others) EXPECT_FALSE(box.exists(other)) << other;
  // rfind with position 0 matches only at the start of the name: ".OUT.BSE.x" gives 0 and fails,
  // while "OUT.BSE" gives npos and passes.
  for (const auto& entry : std::filesystem::directory_iterator(box.dir())) {
    EXPECT_NE(0u, entry.path().filename().string().rfind(".OUT", 0)) << "left behind: " << entry.path();
  }
}

}  // namespace

TEST(ToolLocks, EveryConversionToolLeavesAHeldOutputUntouched) {
  const Writer writers[] = {
      {"layout", "tactiko-layout", {"IN.BSE", "OUT.BSE", "3218"}, "OUT.BSE", {}},
      {"BRF export", "tactiko-brf", {"export", "IN.BSE", "OUT.BRF"}, "OUT.BRF", {}},
      {"PEF export", "tactiko-brf", {"export", "--pef", "IN.BSE", "OUT.PEF"}, "OUT.PEF", {}},
      {"preview", "tactiko-brf", {"export", "--html", "IN.BSE", "OUT.HTML"}, "OUT.HTML", {}},
      {"BRF import", "tactiko-brf", {"import", "IN.BRF", "OUT.BSE"}, "OUT.BSE", {}},
      {"PEF import", "tactiko-brf", {"import", "IN.PEF", "OUT.BSE"}, "OUT.BSE", {}},
  };
  for (const Writer& w : writers) expectRefused(w, false);
}

TEST(ToolLocks, TactikoKanaAndTheBookLayoutLeaveEveryOutputUntouchedWhenOneIsHeld) {
  if (!kanaRuns()) GTEST_SKIP() << "tactiko-kana or UniDic is missing";
  // One command with four outputs, as -b also writes OUT.BSE.proof. The rows hold each of the four
  // in turn and expect the other three to be absent, so a run that wrote its first output before
  // trying the last lock would fail.
  const std::vector<std::string> kanaB{"IN.TXT", "OUT.TXT", "--check", "OUT.CHK", "-b", "OUT.BSE"};
  const Writer writers[] = {
      {"kana output", "tactiko-kana", {"IN.TXT", "OUT.TXT"}, "OUT.TXT", {}},
      {"kana -b, its text held", "tactiko-kana", kanaB, "OUT.TXT", {"OUT.CHK", "OUT.BSE", "OUT.BSE.proof"}},
      {"kana --check", "tactiko-kana", kanaB, "OUT.CHK", {"OUT.TXT", "OUT.BSE", "OUT.BSE.proof"}},
      {"kana -b", "tactiko-kana", kanaB, "OUT.BSE", {"OUT.TXT", "OUT.CHK", "OUT.BSE.proof"}},
      {"kana's record", "tactiko-kana", kanaB, "OUT.BSE.proof", {"OUT.TXT", "OUT.CHK", "OUT.BSE"}},
      {"kana --proof", "tactiko-kana", {"IN.TXT", "OUT.TXT", "--proof", "OUT.REC"}, "OUT.REC", {"OUT.TXT"}},
      {"book layout's record", "tactiko-layout", {"BOOK.BSE", "OUT.BSE", "3218"}, "OUT.BSE.proof", {"OUT.BSE"}},
  };
  for (const Writer& w : writers) expectRefused(w, true);
}

TEST(ToolLocks, TheEditorsSavesLeaveAHeldFileUntouchedAndGoOn) {
  for (const char* letter : {"V", "B"}) {
    SCOPED_TRACE(letter);
    Sandbox box;
    box.write("BOOK.BSE", Base);
    box.write("HELD", Old);
    HeldLock other(box.path("HELD"));
    // For V the input is "V\nHELD\nV\nFREE\n": a save to the held name, then the same save to a
    // free one.
    const RunResult run = box.run({"BOOK.BSE"}, std::string(letter) + "\nHELD\n" + letter + "\nFREE\n");
    EXPECT_EQ(0, run.status);
    EXPECT_NE(std::string::npos, run.out.find(sjis(BusyWords + " (HELD)\n"))) << run.out;
    EXPECT_EQ(Old, box.read("HELD"));
    // The refusal ends the one save only: the next goes through.
    EXPECT_NE(std::string::npos, run.out.find(sjis("保存しました.\n")));
    EXPECT_TRUE(box.exists("FREE"));
    EXPECT_EQ(Base, box.read("BOOK.BSE"));
  }
}

TEST(ToolLocks, TwoOutputNamesOfOneFileAreRefusedBeforeAnythingIsWritten) {
  if (!kanaRuns()) GTEST_SKIP() << "tactiko-kana or UniDic is missing";
  const struct {
    std::vector<std::string> args;
    std::string names;  // the two names of one file, as the message gives them
  } cases[] = {
      {{"IN.TXT", "OUT.TXT", "--check", "OUT.TXT"}, "OUT.TXT and OUT.TXT"},
      {{"IN.TXT", "OUT.TXT", "--check", "./OUT.TXT"}, "OUT.TXT and ./OUT.TXT"},
      {{"IN.TXT", "OUT.TXT", "--check", "LINK"}, "OUT.TXT and LINK"},
      {{"IN.TXT", "OUT.TXT", "-b", "OUT.BSE", "--check", "OUT.BSE"}, "OUT.BSE and OUT.BSE"},
      {{"IN.TXT", "OUT.TXT", "-b", "OUT.BSE", "--check", "OUT.BSE.proof"}, "OUT.BSE.proof and OUT.BSE.proof"},
      {{"IN.TXT", "OUT.TXT", "-b", "./OUT.TXT"}, "OUT.TXT and ./OUT.TXT"},
  };
  for (const auto& c : cases) {
    // Both states matter: old files can be compared as files, but new names have nothing on disk
    // yet and must be matched by where they lead.
    for (const bool present : {false, true}) {
      SCOPED_TRACE(c.names + (present ? " over old files" : " as new names"));
      Sandbox box;
      box.write("IN.TXT", "今日は学校へ行きます。\n");
      if (present) {
        for (const char* name : {"OUT.TXT", "OUT.BSE", "OUT.BSE.proof"}) box.write(name, Old);
      }
      // The target is relative to the link's own directory. In the round with new names it does
      // not exist, so the link dangles and must still count as OUT.TXT.
      ASSERT_EQ(0, ::symlink("OUT.TXT", box.path("LINK").c_str()));
      std::vector<std::string> args = c.args;
      args.insert(args.begin(), {"-d", UniDic});
      const RunResult run = runProgramIn(box.dir(), tool("tactiko-kana"), args);
      EXPECT_EQ(1, run.status);
      EXPECT_NE(std::string::npos, run.err.find(c.names + " are the same file")) << run.err;
      // OUT.CHK is never written beforehand, so it must be absent in both rounds; the other three
      // must be old or absent.
      for (const char* name : {"OUT.TXT", "OUT.BSE", "OUT.BSE.proof", "OUT.CHK"}) {
        if (present && std::string(name) != "OUT.CHK") {
          EXPECT_EQ(Old, box.read(name)) << name;
        } else {
          EXPECT_FALSE(box.exists(name)) << name;
        }
      }
    }
  }
}

namespace {

// A record's file time differs between runs of the same text.
std::string withoutTime(const std::string& record) {
  // Cuts from the field up to the next comma, which stays: "a,\"time\":5,b" becomes "a,,b". That
  // is enough for comparing. A comma must follow the field, or substr throws; text without the
  // field comes back unchanged, so the other outputs can pass through too.
  const std::size_t at = record.find("\"time\":");
  return at == std::string::npos ? record : record.substr(0, at) + record.substr(record.find(',', at));
}

}  // namespace

TEST(ToolLocks, OfTwoTactikoKanaRunsOnTheSameNamesOneIsRefusedAndTheOtherWritesAllItsOwn) {
  if (!kanaRuns()) GTEST_SKIP() << "tactiko-kana or UniDic is missing";
  if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  const std::string first = "今日は学校へ行きます。\n", second = "雨が降る日は家で本を読む。\n";
  const std::vector<std::string> outputs{"OUT.TXT", "OUT.BSE", "OUT.BSE.proof"};
  // The reference: what the first text gives when no other run interferes, under the same file
  // names.
  Sandbox alone;
  alone.write("A.TXT", first);
  ASSERT_EQ(0, runProgramIn(alone.dir(), tool("tactiko-kana"), {"-d", UniDic, "A.TXT", "OUT.TXT", "-b", "OUT.BSE"}).status);
  for (const bool present : {true, false}) {
    SCOPED_TRACE(present ? "over old files" : "as new names");
    Sandbox box;
    box.write("A.TXT", first);
    box.write("B.TXT", second);
    if (present) {
      for (const std::string& name : outputs) box.write(name, Old);
    }
    // The second run starts from here and reaches the same files through "../", so the refusal
    // cannot depend on both runs spelling the names alike.
    std::filesystem::create_directory(box.path("other"));
    // The first run waits at its second rename: its text is in place, its page file not yet.
    RunResult firstRun;
    // runProgramIn returns only when the program ends, hence the thread. It fills firstRun, which
    // may be read only after join. The delay is in microseconds, so the rename is held for 1.5
    // seconds.
    std::thread running([&] {
      firstRun = runProgramIn(box.dir(), "/usr/bin/strace",
                              {"-o", "/dev/null", "-e", "inject=rename,renameat,renameat2:delay_enter=1500000:when=2",
                               tool("tactiko-kana"), "-d", UniDic, "A.TXT", "OUT.TXT", "-b", "OUT.BSE"});
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // OUT.TXT appearing, or no longer holding the old text, shows that the first rename is done
    // and the delay is near. The second run must start within that delay to meet the first; the
    // deadline keeps a failed first run from hanging the test.
    while ((!box.exists("OUT.TXT") || box.read("OUT.TXT") == Old) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const RunResult secondRun = runProgramIn(box.path("other"), tool("tactiko-kana"),
                                             {"-d", UniDic, "../B.TXT", "../OUT.TXT", "-b", "../OUT.BSE"});
    running.join();
    EXPECT_EQ(0, firstRun.status) << firstRun.err;
    EXPECT_EQ(1, secondRun.status) << secondRun.err;
    EXPECT_NE(std::string::npos, secondRun.err.find("tactiko-kana: ../OUT.TXT: " + BusyWords)) << secondRun.err;
    for (const std::string& name : outputs) {
      // All three outputs must come from the first text; a mixture with the second run's would
      // differ here.
      EXPECT_EQ(withoutTime(alone.read(name)), withoutTime(box.read(name))) << name;
    }
  }
}
