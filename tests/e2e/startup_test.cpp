// tests/e2e/startup_test.cpp - the program started as a user starts it.
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

const std::string Banner = sjis("TACTIKO Version 1.55  点字ページファイル (BASE) の入力・編集・変換\n");
const std::string Header = std::string(504, ' ') + "00013222\r\n";

std::string usage(const Sandbox& box) {
  // Section 99 of the sandbox's COMMAND.DAT, as printHelpSection prints it.
  const std::string file = box.read("COMMAND.DAT");
  const std::size_t start = file.find("\r\n", file.find("#99")) + 2;
  const std::size_t end = file.find("\r\n#", start);
  std::string text = file.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start);
  std::string out;
  for (char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

std::string editorStart(const std::string& name, const std::string& modeLine, const std::string& position) {
  return sjis("入力した点字を全角文字で表示します. 終了は ';' $99 -99 です.\n"
              "ファイル: " + name + "\n" + modeLine + "ページ行に書き込みます.\n"
              "桁行数は32ます22行, 現在地は" + position + "です.\n");
}

}  // namespace

TEST(Startup, NoArgumentPrintsBannerAndUsageWithStatusOne) {
  Sandbox box;
  const RunResult run = box.run({});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(Banner + usage(box), run.out);
  EXPECT_NE(std::string::npos, usage(box).find("/N"));
}

TEST(Startup, HelpAndVersionEndWithStatusZero) {
  Sandbox box;
  const RunResult help = box.run({"--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_EQ(Banner + usage(box), help.out);
  const RunResult version = box.run({"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ(Banner, version.out);
  // The shipped usage names the UTF-8 reverse conversion and the companion programs.
  Sandbox shipped(Sandbox::Data::Shipped);
  const RunResult shippedHelp = shipped.run({"--help"});
  for (const char* part : {"/R[P][U]", "(/RU)", "tactiko-kana", "tactiko-brf", "tactiko-layout"}) {
    EXPECT_NE(std::string::npos, shippedHelp.out.find(part)) << part;
  }
}

TEST(Startup, NewFileStartsInInputModeWithTheHeader) {
  Sandbox box;
  const RunResult run = box.run({"NEW.BSE"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(0u, run.out.find(Banner + editorStart("NEW.BSE", "入力モードです.\n", "1ページ 1行 1桁")));
  const std::string finished = sjis("終了しました.\n");
  EXPECT_EQ(finished, run.out.substr(run.out.size() - finished.size()));
  EXPECT_EQ(Header, box.read("NEW.BSE"));
}

TEST(Startup, ExistingFileStartsInBrowseMode) {
  Sandbox box;
  box.write("OLD.BSE", Header + "AB\r\n");
  const RunResult run = box.run({"OLD.BSE"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(0u, run.out.find(Banner + editorStart("OLD.BSE", "閲覧モードです. 入力モードは 'W'を入力します.\n",
                                                 "1ページ 1行 1桁")));
  EXPECT_EQ(Header + "AB\r\n", box.read("OLD.BSE"));
}

TEST(Startup, BadHeaderIsRefusedAndTheFileKept) {
  Sandbox box;
  for (int length : {511, 513}) {
    SCOPED_TRACE(length);
    const std::string bytes = std::string(length - 8, ' ') + "00013222\r\nAB\r\n";
    box.write("BAD.BSE", bytes);
    const RunResult run = box.run({"BAD.BSE"}, "1.\n;\n");
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(Banner + sjis("BASEファイルのエラーです. (BAD.BSE)\n"), run.out);
    EXPECT_EQ(bytes, box.read("BAD.BSE"));
  }
}

TEST(Startup, MissingDataFileIsNamedWithItsPath) {
  Sandbox box;
  std::remove(box.path("ZEN2NUM.DAT").c_str());
  const RunResult run = box.run({});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(sjis("ファイルがオープンできませんでした. (" + box.dir() + "/ZEN2NUM.DAT)\n"), run.out);
}

TEST(Startup, DataDirectoryFromTheEnvironment) {
  Sandbox box;
  Sandbox data;
  std::remove(box.path("CONFIG.DAT").c_str());
  const RunResult run = box.run({"X.BSE"}, "", {"TACTIKO_DIR=" + data.dir()});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(0u, run.out.find(Banner));
}

TEST(Startup, ConversionWithoutItsFileNamesSaysWhichIsMissing) {
  Sandbox box;
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"/N"}, "入力ファイル名がありません.\n"},
      {{"/b3222", "IN.TXT"}, "出力ファイル名がありません.\n"},
      {{"/r", "IN.BSE"}, "出力ファイル名がありません.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const RunResult run = box.run(c.args);
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(Banner + sjis(c.message) + usage(box), run.out);
  }
  EXPECT_FALSE(box.exists("IN.TXT"));
}

TEST(Startup, AbsolutePathThatLooksLikeASwitchIsAFile) {
  Sandbox box;
  for (const char* path : {"/Nowhere/A.BSE", "/rough/B.BSE", "/B/C.BSE"}) {
    SCOPED_TRACE(path);
    const RunResult run = box.run({path});
    EXPECT_EQ(1, run.status);  // the editor cannot create a file in a missing directory
    EXPECT_EQ(Banner + sjis("ファイルがオープンできませんでした. (") + path + ")\n", run.out);
  }
}

TEST(Startup, DotReopensTheLastEditedFile) {
  Sandbox box;
  box.write("FIRST.BSE", Header);
  box.write("LOG.DAT", "FIRST.BSE");
  const RunResult again = box.run({"."});
  EXPECT_EQ(0, again.status);
  EXPECT_NE(std::string::npos, again.out.find(sjis("ファイル: FIRST.BSE\n閲覧モードです.")));
  box.write("LOG.DAT", "FIRST.BSE\r\n");  // a line end added by hand is no part of the name
  EXPECT_NE(std::string::npos, box.run({"."}).out.find(sjis("ファイル: FIRST.BSE\n閲覧モードです.")));
  std::remove(box.path("LOG.DAT").c_str());
  const RunResult none = box.run({"."});
  EXPECT_EQ(1, none.status);
  EXPECT_EQ(Banner + sjis("ファイルがオープンできませんでした. ()\n"), none.out);
}

TEST(Startup, AFirstWordThatIsNoSwitchBeforeMoreWordsIsRefused) {
  Sandbox box;
  box.write("kana.txt", crlf(sjis("アイ\n")));
  for (const std::vector<std::string>& args : {std::vector<std::string>{"/X", "kana.txt", "x.bse"},
                                              {"-N", "kana.txt", "d.bse"}, {"doc.bse", "extra"}}) {
    SCOPED_TRACE(args[0]);
    const RunResult run = box.run(args);
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(Banner + sjis("不明なスイッチです: ") + args[0] + "\n" + usage(box), run.out);
    EXPECT_FALSE(box.exists(args[0]));
    EXPECT_FALSE(box.exists(args.back()));
  }
}

TEST(Startup, DotFindsTheLastFileFromAnotherDirectory) {
  Sandbox box;
  ASSERT_EQ(0, box.run({"BOOK.BSE"}, "14.\n").status);
  TempDir elsewhere;
  const RunResult again = runProgramIn(elsewhere.path(), box.path("tactiko"), {"."});
  EXPECT_EQ(0, again.status);
  EXPECT_NE(std::string::npos, again.out.find(sjis("閲覧モードです.")));
  EXPECT_FALSE(fileExists(elsewhere.file("BOOK.BSE")));
}

TEST(Startup, AnOpenFailureAlsoGivesTheSystemsReason) {
  Sandbox box;
  const RunResult run = box.run({"/N", "MISSING.TXT", "OUT.BSE"});
  EXPECT_EQ(1, run.status);
  EXPECT_NE(std::string::npos, run.out.find(sjis("ファイルがオープンできませんでした. (MISSING.TXT)")));
  EXPECT_EQ("MISSING.TXT: No such file or directory\n", run.err);
}
