// tests/e2e/editor_commands_test.cpp - editing and layout commands in typed sessions: file bytes and messages.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

std::string header(const std::string& pages = "0001", const std::string& layout = "3222") {
  return std::string(504, ' ') + pages + layout + "\r\n";
}

struct Session {
  const char* name;
  std::string input;
  std::string body;      // what follows the header afterwards
  const char* message;   // a line the screen must show
};

void runOnNewFile(const Session& s) {
  SCOPED_TRACE(s.name);
  Sandbox box;
  const RunResult run = box.run({"NEW.BSE"}, s.input);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(header() + s.body, box.read("NEW.BSE"));
  EXPECT_NE(std::string::npos, run.out.find(sjis(s.message))) << utf8(run.out);
}

}  // namespace

TEST(EditorCommands, DeletionsOnTheLastLine) {
  const Session sessions[] = {
      {"11 removes the second of two cells", "1.12.\n$11\n", "A\r\n", "\n1文字削除.\n"},
      {"11 after a line break fails, 13 then joins the cell on", "1.12./\n$11\n$13\n1.\n", "ABA\r\n",
       "↓\n?\n改行削除.\n1\nア\n"},
      {"12 twice", "1.1.1.1.1.\n$12\n$12\n", "", "1行削除.\n?\n"},
      {"13 on the header alone", "$13\n", "", "\n?\nPAGE=1\n"},
  };
  for (const Session& s : sessions) runOnNewFile(s);
}

TEST(EditorCommands, JoinAndItsRefusals) {
  const std::string padded(299, ' ');
  const Session sessions[] = {
      {"the word across the line end moves down", "1./1.12.0.14./14.1.\n$14\n", "A\r\nAB \r\nCCA\r\n",
       "結合.\n"},
      {"on the second line of a page", "1./1.\n$14\n", "A\r\nA\r\n", "\n?\n"},
      {"a joined line of 600 cells", "1./\n$15.300\n/\n$15.300\n$14\n",
       "A\r\n" + padded + "\r\n" + padded + "\r\n", "300ます目に移動して上書きします.\n?\n"},
  };
  for (const Session& s : sessions) runOnNewFile(s);
}

TEST(EditorCommands, OverwriteInsertDeleteAtACellAndBackToTheEnd) {
  const Session sessions[] = {
      {"15.10 pads four cells to nine", "1.1.1.1.\n$15.10\n", "AAAA     \r\n", "10ます目に移動して上書きします.\n"},
      {"15.2 then a cell overwrites the second", "1.12.14.\n$15.2\n1.\n", "AAC\r\n", "1\nア\n"},
      {"16.2 then a cell takes the place of the blank", "1.12.14.\n$16.2\n1.\n", "AABC\r\n",
       "2ます目に移動して1文字挿入します.\n"},
      {"17.1 removes the first of three", "1.12.14.\n$17.1\n", "BC\r\n", "1ます目の1文字を削除します.\n"},
      {"17.10 stands behind the last cell", "1.1.1.1.\n$17.10\n", "AAAA\r\n", "5ます目の1文字を削除します.\n"},
      {"18 puts input back at the end", "1.12.14.\n$15.1\n$18\n1.\n", "ABCA\r\n", "(EOF)\n"},
      {"cells before the line are refused", "1.12.\n$15.-3\n$16.-1\n$17.-2\n", "AB\r\n", "\n?\n?\n?\n"},
  };
  for (const Session& s : sessions) runOnNewFile(s);
}

TEST(EditorCommands, LayoutChangeWritesTheHeaderDigitsAndEntersBrowseMode) {
  Sandbox box;
  const RunResult run = box.run({"NEW.BSE"}, "1.\n$25.3218\n$8\n");
  EXPECT_EQ(0, run.status);
  EXPECT_NE(std::string::npos, run.out.find(sjis("書き込みました.閲覧モードに入ります.1:1:1\n\n閲覧モードです.\n")));
  // Browse mode at the end: the unfinished line and the page count stay as they are.
  EXPECT_EQ(header("0001", "3218") + "A", box.read("NEW.BSE"));
}

TEST(EditorCommands, RefusedLayoutsLeaveTheHeader) {
  Sandbox box;
  const RunResult run = box.run({"NEW.BSE"}, "$25.150\n201\n$25.3201\n$25\n");
  EXPECT_EQ(0, run.status);
  const std::string prompt = "新しい桁行数を半角4桁の数値で指定します。現在の桁行数は 3222 です。\n";
  const std::string kept = "桁行数は変更されませんでした.\n";
  EXPECT_NE(std::string::npos, run.out.find(sjis(prompt + kept + kept + prompt + kept + "PAGE=1\n")));
  EXPECT_EQ(header(), box.read("NEW.BSE"));
}

TEST(EditorCommands, LastLinesMadeByOtherTools) {
  const struct {
    const char* name;
    std::string before;
    const char* input;
    std::string after;
    const char* message;
  } cases[] = {
      // A bare LF at the end: 13 takes that one byte, never the cell before it.
      {"13 on a bare LF", "AB\r\nCD\n", "W\n$13\n", "AB\r\nCD\r\n", "改行削除.\n"},
      // Joined, the two lines would be read in pieces: refused, the line end put back.
      {"14 with a line before of 600 cells", "Z\r\n" + std::string(600, 'A') + "\r\nB C", "W\n$14\n",
       "Z\r\n" + std::string(600, 'A') + "\r\nB C\r\n", "\n?\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.write("OLD.BSE", header() + c.before);
    const RunResult run = box.run({"OLD.BSE"}, c.input);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(header() + c.after, box.read("OLD.BSE"));
    EXPECT_NE(std::string::npos, run.out.find(sjis(c.message))) << utf8(run.out);
  }
}

TEST(EditorCommands, InformationOnTheLineBeingTyped) {
  Sandbox box;
  const RunResult run = box.run({"NEW.BSE"}, "1.12./14.1.\n$5\n$6\n$7\n$1\n$4\n$15.2\n$1\n");
  EXPECT_EQ(0, run.status);
  EXPECT_NE(std::string::npos,
            run.out.find(sjis("520\nウア\n520\nアイ\n520\nウア\nPage=1 Line=2 Cell=3\n")))
      << utf8(run.out);
  // The time ends in its own line end, so the command's line end leaves an empty line.
  EXPECT_TRUE(std::regex_search(run.out, std::regex("Page=1 Line=2 Cell=3\n[A-Z][a-z]{2} [A-Z][a-z]{2} [0-9]{2} "
                                                    "[0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}\n\n")));
  // After a move into the line, the position report reads the line to its end.
  EXPECT_NE(std::string::npos, run.out.find(sjis("2ます目に移動して上書きします.\nPage=1 Line=2 Cell=3\n")));
  EXPECT_EQ(header() + "AB\r\nCA\r\n", box.read("NEW.BSE"));
}
