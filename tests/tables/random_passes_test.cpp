// tests/tables/random_passes_test.cpp - random tables and lines, any length up to 1023
// bytes: every pass ends, stays inside its buffer and gives exactly the bytes of the slow
// literal algorithm (a read of the table from its top for every lookup, the rest of the
// line moved for every change).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "support/files.h"
#include "support/sjis.h"
#include "tables/cell_table.h"
#include "tables/char_tables.h"
#include "tables/literal_tables.h"
#include "tables/normaliser.h"
#include "tables/translate_line.h"
#include "tables/render.h"
#include "tables/table_reader.h"
#include "tables/substitute.h"

namespace {

constexpr int Rounds = 2000;

// Few byte values, so that keys often match: Notation, blanks, letters, lead bytes and
// second bytes, half-width katakana, "=".
constexpr char LineBytes[] = "0123456789./*; \t=abAB\x82\x83\x41\x4a\xb1\xde\x80\xff";
// Tables also hold line ends, CR, and now and then 0x1A or NUL.
constexpr char TableBytes[] = "0123456789./*; \t===abAB\x82\x83\x82\x83\x41\x4a\xb1\xde\x80\n\n\n\r";

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
  bool chance(int percent) { return below(100) < percent; }

  std::string bytes(const char* alphabet, std::size_t alphabetSize, int length) {
    std::string out;
    for (int i = 0; i < length; ++i) out += alphabet[below(static_cast<int>(alphabetSize))];
    return out;
  }

  // Mostly short lines, sometimes near the 1023-byte limit so that growth is cut.
  std::string line() {
    const int length = chance(15) ? 900 + below(124) : below(60);
    return bytes(LineBytes, sizeof LineBytes - 1, length);
  }

  // Short key lines, some long values that make the line grow, some pieces over 511 bytes.
  std::string table() {
    std::string out;
    const int lines = below(12);
    for (int i = 0; i < lines; ++i) {
      out += bytes(TableBytes, sizeof TableBytes - 1, 1 + below(8));
      if (chance(15)) out += std::string(1 + below(600), "x1.\x82"[below(4)]);
      if (chance(2)) out += chance(50) ? '\x1a' : '\0';
      out += "\r\n";
    }
    return out;
  }

 private:
  std::mt19937 engine_;
};

// Bytes right behind a buffer of the run state, which a pass must never reach.
class Guard {
 public:
  explicit Guard(char* after, std::size_t size) : after_(after), size_(size) { std::memset(after_, 0x5a, size_); }
  bool intact() const {
    for (std::size_t i = 0; i < size_; ++i) {
      if (after_[i] != 0x5a) return false;
    }
    return true;
  }

 private:
  char* after_;
  std::size_t size_;
};

// One file per table, written again for every round, opened and parsed as start-up does.
class RandomTable {
 public:
  RandomTable(TextStream& stream, void (*load)(), const char* name) : stream_(stream), load_(load), path_(dir_.file(name)) {}
  literal::Lines open(const std::string& bytes) {
    stream_.close();
    writeFile(path_, bytes);
    EXPECT_TRUE(stream_.open(path_.c_str(), "r"));
    load_();
    return literal::readLines(stream_);
  }

 private:
  TempDir dir_;
  TextStream& stream_;
  void (*load_)();
  std::string path_;
};

// A line buffer with guard bytes right behind it, which a pass must leave untouched.
struct GuardedLine {
  char line[WorkLineSize];
  char behind[TableLineSize];
};

using InPlacePass = void (*)(char (&)[WorkLineSize]);

// Runs pass on a line in place and compares it with expected.
void expectWorkLinePass(InPlacePass pass, const std::string& in, const std::string& expected, int round) {
  GuardedLine buffer;
  copyBounded(buffer.line, in.c_str());
  Guard guard(buffer.behind, sizeof buffer.behind);
  pass(buffer.line);
  ASSERT_TRUE(guard.intact()) << "round " << round;
  ASSERT_LT(strnlen(buffer.line, WorkLineSize), static_cast<std::size_t>(WorkLineSize));
  ASSERT_EQ(expected, std::string(buffer.line)) << "round " << round << " line " << in;
}

// The same for translateLine, whose result is a value beside the text it was given.
void expectTranslation(const std::string& in, const std::string& expected, int round) {
  struct {
    TranslatedLine out;
    char behind[TableLineSize];
  } buffer;
  Guard guard(buffer.behind, sizeof buffer.behind);
  translateLine(in.c_str(), buffer.out);
  ASSERT_TRUE(guard.intact()) << "round " << round;
  ASSERT_LT(strnlen(buffer.out.text, WorkLineSize), static_cast<std::size_t>(WorkLineSize));
  ASSERT_EQ(expected, std::string(buffer.out.text)) << "round " << round << " line " << in;
}

}  // namespace

TEST(RandomPasses, SplitAndCollapseMatchTheLiteralPasses) {
  Random random(1);
  for (int round = 0; round < Rounds; ++round) {
    const std::string in = random.line();
    expectWorkLinePass(splitDoubledCharacters, in, literal::splitDoubled(in), round);
    expectWorkLinePass(collapseDotRuns, in, literal::collapseDots(in), round);
  }
}

TEST(RandomPasses, NormaliserMatchesItsNineSteps) {
  Random random(2);
  for (int round = 0; round < Rounds; ++round) {
    const std::string in = random.line();
    expectWorkLinePass(normaliseNotation, in, literal::normalise(in), round);
  }
}

TEST(RandomPasses, FullWidthTableMatchesATopDownRead) {
  Random random(3);
  RandomTable zen2num(state.zen2numFile, loadZen2Num, "ZEN2NUM.DAT");
  for (int round = 0; round < Rounds; ++round) {
    const literal::Lines table = zen2num.open(random.table());
    const std::string in = random.line();
    expectWorkLinePass(translateFullWidth, in, literal::tablePass(in, table, true), round);
  }
}

TEST(RandomPasses, HalfWidthTableMatchesATopDownRead) {
  Random random(4);
  RandomTable han2num(state.han2numFile, loadHan2Num, "HAN2NUM.DAT");
  for (int round = 0; round < Rounds; ++round) {
    const literal::Lines table = han2num.open(random.table());
    const std::string in = random.line();
    expectWorkLinePass(translateHalfWidth, in, literal::tablePass(in, table, false), round);
  }
}

TEST(RandomPasses, TranslateLineMatchesTheThreeLiteralSteps) {
  Random random(5);
  RandomTable zen2num(state.zen2numFile, loadZen2Num, "ZEN2NUM.DAT");
  RandomTable han2num(state.han2numFile, loadHan2Num, "HAN2NUM.DAT");
  for (int round = 0; round < Rounds; ++round) {
    const literal::Lines zen = zen2num.open(random.table());
    const literal::Lines han = han2num.open(random.table());
    const std::string in = random.line();
    expectTranslation(in, literal::translate(in, zen, han), round);
  }
}

TEST(RandomPasses, CellLookupMatchesATopDownRead) {
  Random random(6);
  RandomTable tenji(state.cellTableFile, loadCellTable, "TENJI.DAT");
  for (int round = 0; round < Rounds / 4; ++round) {
    std::string table;
    for (int i = random.below(40); i > 0; --i) {
      table += random.bytes("01", 2, random.chance(90) ? 6 : random.below(7));
      table += random.bytes("AB#;8 ,1\x82", 9, random.below(4));
      table += random.chance(5) ? std::string(520, 'x') : "";
      table += random.chance(3) ? ";" : "\r\n";
    }
    const literal::Lines lines = tenji.open(table);
    for (int group = 0; group < 20; ++group) {
      const std::string dots = random.bytes("0123456789a.", 12, random.below(8));
      if (dots.empty()) continue;  // the token loops never look up an empty group
      const CellFound found = lookupCell(currentCellTable(), dotBitsOf(dots.data(), dots.data() + dots.size()));
      std::string text;
      ASSERT_EQ(literal::lookupCell(dots, lines, text), found.code) << dots;
      ASSERT_EQ(text, std::string(found.text)) << dots;
    }
  }
}

TEST(RandomPasses, RenderAndSubstituteMatchTheLiteralOnes) {
  Random random(7);
  RandomTable tenji(state.cellTableFile, loadCellTable, "TENJI.DAT");
  RandomTable zen2zen(state.zen2zenFile, loadZen2Zen, "ZEN2ZEN.DAT");
  for (int round = 0; round < Rounds; ++round) {
    std::string cellLines;
    for (int i = random.below(30); i > 0; --i) {
      cellLines += random.bytes("01;", 3, 6) + random.bytes("ABJKZ#;8,1' \n", 13, 1);
      cellLines += random.chance(10) ? std::string(random.below(300), 'y') : random.bytes("\x82\x83\x4a\x41 ", 5, random.below(5));
      cellLines += "\r\n";
    }
    const literal::Lines cells = tenji.open(cellLines);
    const literal::Lines rules = zen2zen.open(random.table());
    const std::string codes = random.bytes("ABCJKZ#;8,1'456@ \n\x82", 19, random.chance(10) ? random.below(1024) : random.below(40));
    const int startNumber = random.below(2), startLetter = startNumber == 1 ? 0 : random.below(2);
    state.render.numberMode = static_cast<std::int16_t>(startNumber);
    state.render.letterMode = static_cast<std::int16_t>(startLetter);
    state.render.capitalWord = 0;
    state.render.quotedLetters = 0;
    state.render.text[0] = '\0';
    Guard guard(state.programDir, NameSize);
    renderCells(codes.data(), codes.size());
    std::string expected;
    int numberMode = startNumber, letterMode = startLetter, capitalWord = 0;
    literal::render(codes, cells, expected, numberMode, letterMode, capitalWord);
    ASSERT_EQ(expected, std::string(state.render.text)) << "round " << round;
    ASSERT_EQ(numberMode, state.render.numberMode);
    ASSERT_EQ(letterMode, state.render.letterMode);
    ASSERT_EQ(capitalWord, state.render.capitalWord);
    substituteLine();
    ASSERT_TRUE(guard.intact()) << "round " << round;
    ASSERT_EQ(literal::substitute(expected, rules), std::string(state.render.text)) << "round " << round;
  }
}

TEST(RandomPasses, SubstituteOnAnyBytesMatchesTheLiteralScan) {
  Random random(8);
  RandomTable zen2zen(state.zen2zenFile, loadZen2Zen, "ZEN2ZEN.DAT");
  for (int round = 0; round < Rounds; ++round) {
    const literal::Lines rules = zen2zen.open(random.table());
    const std::string in = random.line();
    copyBounded(state.render.text, in.c_str());
    Guard guard(state.programDir, NameSize);
    substituteLine();
    ASSERT_TRUE(guard.intact()) << "round " << round;
    ASSERT_EQ(literal::substitute(in, rules), std::string(state.render.text)) << "round " << round;
  }
}
