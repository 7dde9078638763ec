// tests/e2e/dot_view_test.cpp - braille patterns beside the kana on a UTF-8 console.
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

const std::vector<std::string> Utf8Console = {"TACTIKO_CONSOLE=utf8"};

// The fixture settings with three cells a line and the dot view key last, so that it wins
// over the fixture's "-u=0"; the key is given in lower and upper case alike.
std::string config(const Sandbox& box, const std::string& dotViewKey) {
  return box.read("CONFIG.DAT") + crlf("-k=3\n-p=0\n" + dotViewKey);
}

// Two cells and a line break; a blank between two cells and a page break; five cells that
// wrap after three; an empty line; one cell on a line left open; then the page it is on.
const std::string Typed = "1.12./\n3.0.36.*\n1.2.3.4.5./\n/\n12.\n+\n;\n";

// What a session printed between the editor start and the closing message, as UTF-8.
std::string session(const std::string& out) {
  const std::string start = "現在地は1ページ 1行 1桁です.\n";
  const std::string end = "終了しました.\n";
  const std::size_t from = out.find(start);
  if (from == std::string::npos) return "(no editor start)";
  const std::size_t body = from + start.size();
  if (out.size() < body + end.size()) return "(no closing message)";
  if (out.compare(out.size() - end.size(), end.size(), end) != 0) return "(no closing message)";
  return out.substr(body, out.size() - end.size() - body);
}

RunResult typeSession(const Sandbox& box, const std::string& dotViewKey,
                      const std::vector<std::string>& env = Utf8Console) {
  box.write("CONFIG.DAT", config(box, dotViewKey));
  return box.run({"NEW.BSE"}, Typed, env);
}

// The echo and the page shown by "+", with a pattern line before every line of cells.
const std::string TypedWithDots =
    "1\n⠁⠃\nアイ↓\n"
    "2\n⠄⠀⠤\nワ　－改ページ\n"
    "1\n⠁⠂⠄\nアッワ↓\n⠈⠐\n＠゛↓\n"
    "3\n↓\n"
    "4\n⠃\nイ\n"
    "ページ=2\n⠁⠂⠄\nアッワ\n⠈⠐\n＠゛\n\n\n⠃\nイ\n"
    "1\n";  // the ";" line, typed in browse mode

const std::string TypedWithoutDots =
    "1\nアイ↓\n"
    "2\nワ　－改ページ\n"
    "1\nアッワ↓\n＠゛↓\n"
    "3\n↓\n"
    "4\nイ\n"
    "ページ=2\nアッワ\n＠゛\n\nイ\n"
    "1\n";


}  // namespace

TEST(DotView, EchoAndPageDisplayShowPatternsBeforeTheirLines) {
  Sandbox box;
  const RunResult run = typeSession(box, "-U=1\n");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(TypedWithDots, session(run.out));
}

TEST(DotView, OffWithoutTheKeyOrWithZero) {
  for (const std::string key : {"", "-u=1\n-u=0\n"}) {
    SCOPED_TRACE(key);
    Sandbox box;
    const RunResult run = typeSession(box, key);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(TypedWithoutDots, session(run.out));
  }
}

// The view changes the screen only: the file typed is the same byte for byte.
TEST(DotView, FileIsTheSameWithTheViewOnOrOff) {
  Sandbox on;
  Sandbox off;
  typeSession(on, "-u=1\n");
  typeSession(off, "-u=0\n");
  EXPECT_EQ(off.read("NEW.BSE"), on.read("NEW.BSE"));
  EXPECT_EQ(baseHeader(2, 3, 22) + "AB\r\n' -  \r\n", on.read("NEW.BSE").substr(0, 514 + 11));
}

TEST(DotView, ShiftJisConsoleShowsNoPatternsEvenWithTheKey) {
  Sandbox with;
  Sandbox without;
  const RunResult withKey = typeSession(with, "-u=1\n", {});
  const RunResult withoutKey = typeSession(without, "", {});
  EXPECT_EQ(0, withKey.status);
  EXPECT_EQ(withoutKey.out, withKey.out);
  EXPECT_EQ(TypedWithoutDots, session(utf8(withKey.out)));
}

// A page line, an empty line and a code that no table line carries ("a"): the blank
// pattern stands for blanks and unknown codes, so every pattern stays under its cell.
TEST(DotView, PageDisplayOfBlanksEmptyLinesAndUnknownCodes) {
  Sandbox box;
  box.write("CONFIG.DAT", box.read("CONFIG.DAT") + "-u=1\r\n");
  box.write("BOOK.BSE", baseHeader(1, 32, 4) + std::string(27, ' ') + "#\r\n" + "AB\r\n\r\na'\r\nZ\r\n");
  const RunResult run = box.run({"BOOK.BSE"}, "1\n", Utf8Console);
  EXPECT_EQ(0, run.status);
  std::string blankCells;
  std::string blankTexts;
  for (int i = 0; i < 27; ++i) {
    blankCells += "⠀";
    blankTexts += "　";
  }
  // The number sign that ends the page line ends with it: "AB" shows as kana.
  EXPECT_EQ("ページ=1\n" + blankCells + "⠼\n" + blankTexts + "＃\n" + "⠁⠃\nアイ\n" + "\n\n" + "⠀⠄\nワ\n",
            session(run.out));
}
