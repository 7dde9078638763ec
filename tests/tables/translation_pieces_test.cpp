// tests/tables/translation_pieces_test.cpp - lines put together stretch by stretch come out
// byte for byte as the literal passes over the whole line give them: with the shipped
// tables on lines of their own keys, digits, kanji and half-width bytes, and with tables
// made like them whose marks reach from one value into the next; short lines and lines up
// to 1023 bytes, where the passes cut.
#include "tables/translation_pieces.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "support/files.h"
#include "tables/cell_table.h"
#include "tables/literal_tables.h"
#include "tables/normaliser.h"
#include "tables/table_reader.h"

namespace {

// The full-width keys of a table's lines, and some bytes no table holds.
std::vector<std::string> fullWidthKeys(const literal::Lines& lines) {
  std::vector<std::string> keys;
  for (const std::string& line : lines) {
    const std::size_t separator = line.find('=');
    if (separator != std::string::npos && separator > 0 && static_cast<unsigned char>(line[0]) >= 0x80) {
      keys.push_back(line.substr(0, separator));
    }
  }
  return keys;
}

class LineMaker {
 public:
  LineMaker(unsigned seed, std::vector<std::string> keys) : random_(seed), keys_(std::move(keys)) {}

  // Mostly keys, now and then a kanji, a half-width run or a blank; one line in ten long.
  std::string line() {
    const std::size_t target = below(10) == 0 ? 700 + below(400) : 1 + below(120);
    std::string out;
    while (out.size() < target) {
      const std::size_t kind = below(40);
      if (kind == 0) {
        out += "\x8a\xbf";  // a kanji: in no table
      } else if (kind == 1) {
        out += std::string("12 0/*ab7.;\t$%#").substr(below(14), 1 + below(2));
      } else {
        out += keys_[below(keys_.size())];
      }
    }
    return out;
  }

 private:
  std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  std::mt19937 random_;
  std::vector<std::string> keys_;
};

// The dot bits of every group of a translated line, read as the conversion reads them.
std::vector<int> groupsOf(const std::string& notation) {
  std::vector<int> groups;
  for (const char* at = notation.c_str(); *at != '\0';) {
    if (*at == '.') {
      ++at;
      continue;
    }
    const char* close = nullptr;
    groups.push_back(readDotGroup(at, close, false));
    at = *close != '\0' ? close + 1 : close;
  }
  return groups;
}

// translateLine and translateLineToGroups on in against the literal passes.
void expectLiteral(const std::string& in, const literal::Lines& zen, const literal::Lines& han, int round) {
  const std::string expected = literal::translate(in, zen, han);
  copyBounded(state.workLine, in.c_str());
  translateLine();
  ASSERT_EQ(expected, std::string(state.workLine)) << "round " << round;
  copyBounded(state.workLine, in.c_str());
  DotGroups groups;
  const bool haveGroups = translateLineToGroups(groups);
  ASSERT_EQ(expected, std::string(state.workLine)) << "round " << round;
  if (!haveGroups) return;
  ASSERT_EQ(std::string::npos, expected.find_first_of("/*")) << "round " << round;
  ASSERT_EQ(groupsOf(expected), std::vector<int>(groups.bits, groups.bits + groups.count)) << "round " << round;
}

literal::Lines openTable(TextStream& stream, const std::string& bytes) {
  FixtureTable::raw(stream, bytes);
  return literal::readLines(stream);
}

}  // namespace

TEST(TranslationPieces, ShippedTablesGiveWhatTheLiteralPassesGive) {
  const std::string dir = DATA_DIR;
  const literal::Lines zen = openTable(state.zen2numFile, readFile(dir + "/ZEN2NUM.DAT"));
  const literal::Lines han = openTable(state.han2numFile, readFile(dir + "/HAN2NUM.DAT"));
  LineMaker maker(11, fullWidthKeys(zen));
  int assembled = 0;
  for (int round = 0; round < 1500; ++round) {
    const std::string in = maker.line();
    expectLiteral(in, zen, han, round);
    DotGroups groups;
    copyBounded(state.workLine, in.c_str());
    assembled += translateLineToGroups(groups) ? 1 : 0;
  }
  EXPECT_GT(assembled, 300);  // most such lines are put together from their stretches
}

// Values made of dot groups that end in "." (pieces), digits whose mark "#" ends their
// value, blanks and small kana; half-width keys that reach from one value into the next,
// take the mark away, or need a byte that only a later value brings.
TEST(TranslationPieces, MarksReachingIntoTheNextValueGiveWhatTheLiteralPassesGive) {
  const std::string zenTable =
      "\x82\xa0=%1.\r\n"           // a kana
      "\x82\xa9=%16.\r\n"
      "\x82\xab\x82\xe1=%4.16.\r\n"  // two characters, one key
      "\x82\xab=%126.\r\n"
      "\x81\x40=0.\r\n"            // the full-width blank: "0" between dots
      "\x82\x50=3456.1.#\r\n"      // digits end in their mark
      "\x82\x51=3456.12.#\r\n"
      "\x81\x41=56.0.\r\n"
      "\x81\x5e=/\r\n"             // a line break
      "\x81\x48=26.%\r\n";         // a value ending in a byte that is looked up
  const std::string hanTable =
      "#3456.=\r\n"
      "#%1.=36.1.\r\n"
      "#=\r\n"
      "%16.%=9.\r\n"               // reaches over a whole value
      "%=\r\n"
      "0=0\r\n"
      "a=1.\r\n";
  const literal::Lines zen = openTable(state.zen2numFile, zenTable);
  const literal::Lines han = openTable(state.han2numFile, hanTable);
  LineMaker maker(12, fullWidthKeys(zen));
  for (int round = 0; round < 3000; ++round) expectLiteral(maker.line(), zen, han, round);
}
