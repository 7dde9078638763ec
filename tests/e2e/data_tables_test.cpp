// tests/e2e/data_tables_test.cpp - the shipped data files keep the rules their readers rely on.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "frame/bounded.h"
#include "frame/help.h"
#include "frame/run_state.h"
#include "platform/console.h"
#include "platform/shift_jis.h"
#include "support/files.h"
#include "support/sjis.h"
#include "tables/cell_table.h"
#include "tables/table_reader.h"

namespace {

// ASCII braille in the order of the Unicode braille block (bit 0 is dot 1 ... bit 5 dot 6).
constexpr char AsciiBraille[] = " A1B'K2L@CIF/MSP\"E3H9O6R^DJG>NTQ,*5<-U8V.%[$+X!&;:4\\0Z7(_?W]#Y)=";

std::string shipped(const char* name) { return readFile(std::string(DATA_DIR) + "/" + name); }

std::vector<std::string> linesOf(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(file.substr(start, end - start));
  }
  return lines;
}

bool isDoubleByteText(const std::string& text) {
  if (text.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    if (!isLeadByte(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

struct Entry {
  std::string key;
  std::string value;
};

// Entries as the readers split them: HAN2NUM from its second byte, ZEN2NUM by whole
// characters, ZEN2ZEN at the first "=". Lines without a separator are comments.
std::vector<Entry> entriesOf(const std::string& file, char kind) {
  std::vector<Entry> entries;
  for (const std::string& line : linesOf(file)) {
    std::size_t eq = std::string::npos;
    if (kind == 'h' && line.size() > 1) eq = line.find('=', 1);
    if (kind == 's') eq = line.find('=');
    if (kind == 'z') {
      std::size_t i = 0;
      while (i < line.size() && line[i] != '=') i += isLeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1;
      if (i < line.size()) eq = i;
    }
    if (eq != std::string::npos) entries.push_back({line.substr(0, eq), line.substr(eq + 1)});
  }
  return entries;
}

// A key below an earlier key that begins it is never reached: first match wins.
void expectNoKeyHidden(const std::vector<Entry>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_NE(0u, entries[i].key.rfind(entries[j].key, 0))
          << utf8(entries[i].key) << " is hidden by " << utf8(entries[j].key);
    }
  }
}

std::string helpSection(std::int16_t n, std::int16_t* result) {
  std::string out;
  consoleUseForTest("", &out);
  *result = printHelpSection(n);
  flushConsole();
  return out;
}

}  // namespace

TEST(DataTables, TheCellTableHoldsThe64CellsWithTheirCodesAndDoubleByteTexts) {
  FixtureTable::raw(state.cellTableFile, shipped("TENJI.DAT"));
  std::set<std::string> texts;
  for (int bits = 0; bits < 64; ++bits) {
    std::string group;
    for (int dot = 1; dot <= 6; ++dot) {
      if (bits & (1 << (dot - 1))) group += static_cast<char>('0' + dot);
    }
    SCOPED_TRACE(group);
    const CellFound cell = lookupCell(currentCellTable(), bits);
    EXPECT_EQ(AsciiBraille[bits], static_cast<char>(cell.code));
    EXPECT_TRUE(isDoubleByteText(cell.text)) << utf8(cell.text);
    EXPECT_FALSE(std::string(cell.text).empty());
    texts.insert(cell.text);
  }
  EXPECT_EQ(64u, texts.size());  // a text shared by two cells could not be told apart
  EXPECT_EQ(sjis("　"), lookupCell(currentCellTable(), 0).text);

  // Every line is one cell: one pattern and one code each, so no line hides another.
  std::set<std::string> patterns;
  std::set<char> codes;
  for (const std::string& line : linesOf(shipped("TENJI.DAT"))) {
    if (line.empty() || line[0] == ';') continue;
    ASSERT_LE(7u, line.size());
    patterns.insert(line.substr(0, 6));
    codes.insert(line[6]);
  }
  EXPECT_EQ(64u, patterns.size());
  EXPECT_EQ(64u, codes.size());
}

TEST(DataTables, HalfWidthKeysAreOnesTheNormalisedLineCanHold) {
  const std::vector<Entry> entries = entriesOf(shipped("HAN2NUM.DAT"), 'h');
  bool blankCell = false;
  for (const Entry& entry : entries) {
    const std::string& key = entry.key;
    SCOPED_TRACE(key);
    EXPECT_EQ(std::string::npos, std::string("123456./*;").find(key[0]));
    EXPECT_EQ(std::string::npos, key.find_first_of(" \t/*"));
    for (std::size_t i = 1; i < key.size(); ++i) EXPECT_NE(key[i - 1], key[i]);
    if (key.size() > 1) {
      EXPECT_EQ(std::string::npos, key.find('0'));
    }
    if (key == "0") blankCell = entry.value == "0";
  }
  EXPECT_TRUE(blankCell);  // without "0=0" every blank cell would vanish
  expectNoKeyHidden(entries);
}

TEST(DataTables, FullWidthKeysAreLookedUpAndNoneIsHidden) {
  const std::vector<Entry> entries = entriesOf(shipped("ZEN2NUM.DAT"), 'z');
  for (const Entry& entry : entries) {
    ASSERT_FALSE(entry.key.empty());
    EXPECT_LE(0x80, static_cast<unsigned char>(entry.key[0])) << entry.key;
  }
  expectNoKeyHidden(entries);
  expectNoKeyHidden(entriesOf(shipped("ZEN2ZEN.DAT"), 's'));
}

TEST(DataTables, EveryHelpSectionTheProgramAsksForIsThere) {
  FixtureTable::raw(state.commandFile, shipped("COMMAND.DAT"));
  std::int16_t result = 0;
  for (std::int16_t n : {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 97, 98, 99}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(helpSection(n, &result).empty());
    EXPECT_EQ(n, result);
  }
  helpSection(100, &result);
  EXPECT_EQ(-1, result);  // 99 is the last section, so $100 and above answer "?"
  for (const std::string& line : linesOf(shipped("COMMAND.DAT"))) EXPECT_GT(1023u, line.size() + 2);
}

TEST(DataTables, HelpNamesEveryCommandAndBrowseLetter) {
  FixtureTable::raw(state.commandFile, shipped("COMMAND.DAT"));
  std::int16_t result = 0;
  const std::string all = helpSection(97, &result);
  for (const char* command : {"$H", "$1 ", "$2 ", "$3 ", "$4 ", "$5 ", "$6 ", "$7 ", "$8 ", "$11 ", "$12 ",
                              "$13 ", "$14 ", "$15.n", "$16.n", "$17.n", "$18 ", "$21 ", "$22 ", "$23 ",
                              "$24 ", "$25.CCLL", "$99 "}) {
    EXPECT_NE(std::string::npos, all.find(command)) << command;
  }
  const std::string browse = helpSection(98, &result);
  for (const char* letter : {"V[n]", "B[n]", "G[n]", "W ", "Z ", "+ ", "/  *"}) {
    EXPECT_NE(std::string::npos, browse.find(letter)) << letter;
  }
  const std::string usage = helpSection(99, &result);
  for (const char* form : {"tactiko .", "/N[", "/B[", "/R[P]", "--help", "--version"}) {
    EXPECT_NE(std::string::npos, usage.find(form)) << form;
  }
}
