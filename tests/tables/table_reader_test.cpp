// tests/tables/table_reader_test.cpp - each table parsed once gives what a read from the
// top gives: first line wins, shadowed keys, comments, long lines, CR and 0x1A.
#include "tables/table_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "support/files.h"
#include "support/sjis.h"
#include "tables/cell_table.h"
#include "tables/char_tables.h"
#include "tables/literal_tables.h"
#include "tables/translate_line.h"
#include "tables/render.h"
#include "tables/substitute.h"

namespace {

struct Case {
  std::string in;
  std::string out;
};

// "1." 254 times and one "1": with the key and "=" in front, a piece of exactly 511 bytes.
std::string longValue(std::size_t keyBytes) {
  std::string value;
  while (value.size() + keyBytes + 1 + 2 <= 511) value += "1.";
  if (value.size() + keyBytes + 1 < 511) value += "1";
  return value;
}

std::string halfWidth(const std::string& in) {
  char line[WorkLineSize];
  copyBounded(line, in.c_str());
  translateHalfWidth(line);
  return line;
}

std::string fullWidth(const std::string& in) {
  char line[WorkLineSize];
  copyBounded(line, in.c_str());
  translateFullWidth(line);
  return line;
}

CellFound lookup(const char* group) {
  return lookupCell(currentCellTable(), dotBitsOf(group, group + std::strlen(group)));
}

std::string substituted(const std::string& in) {
  copyBounded(state.render.text, in.c_str());
  substituteLine();
  return state.render.text;
}

}  // namespace

TEST(ReadTableLine, GivesPiecesOf511BytesWithoutCrAndStopsAt1A) {
  const std::string longLine(600, 'x');
  FixtureTable::raw(state.han2numFile, "ab\r\n" + longLine + "\r\n\r\nc\rd\x1a" "e\r\n");
  const std::string expected[] = {"ab", longLine.substr(0, 511), longLine.substr(511), "", "cd"};
  state.han2numFile.seek(0);
  char line[TableLineSize];
  for (const std::string& piece : expected) {
    ASSERT_TRUE(readTableLine(state.han2numFile, line));
    EXPECT_EQ(piece, std::string(line));
  }
  EXPECT_FALSE(readTableLine(state.han2numFile, line));
}

TEST(LoadHan2Num, EachReadingRuleGivesTheTopDownAnswer) {
  const std::string value = longValue(1);
  const std::string table =
      "a=1.\r\n"            // first line wins
      "a=2.\r\n"
      "b=12.\r\n"
      "bc=14.\r\n"          // shadowed by the shorter key above
      "cd=145.\r\n"         // a longer key above its shorter one is reached
      "c=14.\r\n"
      "comment line, no separator\r\n"
      "\r\n"
      "=x\r\n"              // its only "=" is its first byte: skipped
      "==2356.\r\n"         // the entry for "="
      "1=6.\r\n"            // begins with a dot digit: never looked up
      "e=" + value + "f=15.\r\n"  // the piece after 511 bytes is a line of its own
      "g=12\r4.\r\n"        // CR dropped inside the line
      "h=125.\x1a" "k=13.\r\n";  // 0x1A ends the file
  FixtureTable::raw(state.han2numFile, table);
  const Case cases[] = {
      {"a", "1."},  {"b", "12."},     {"bc", "12.14."}, {"cd", "145."},  {"c", "14."},
      {"=", "2356."}, {"1", "1"},      {"e", value},     {"f", "15."},    {"g", "124."},
      {"h", "125."}, {"k", ""},        {"x", ""},
  };
  const literal::Lines lines = literal::readLines(state.han2numFile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(c.out, halfWidth(c.in));
    EXPECT_EQ(literal::tablePass(c.in, lines, false), c.out);
  }
}

TEST(LoadZen2Num, SeparatorByWholeCharactersAndEmptyKeysPassedOver) {
  const std::string value = longValue(sjis("イ").size());
  const std::string table = crlf(sjis(
      "コメント\n"
      "キャ=4.16.\n"
      "キ=126.\n"
      "ア=1.\n"
      "ア=2.\n"
      "=1.\n"              // an empty key: passed over, so the pass still ends
      "A=1.\n"             // begins below 0x80: never looked up
      "ｶﾞ=5.16.\n"
      "ｶ=16.\n")) +
      "\x82\x3d=5.\r\n" +  // "=" as the second byte of a character is part of the key
      sjis("イ=") + value + sjis("オ=24.\r\n") +
      sjis("エ=12\r4.\r\n") + sjis("カ=16.\x1a") + sjis("ケ=1246.\r\n");
  FixtureTable::raw(state.zen2numFile, table);
  const Case cases[] = {
      {sjis("キャ"), "4.16."}, {sjis("キ"), "126."}, {sjis("ア"), "1."},   {sjis("ウ"), ""},
      {"A", "A"},              {sjis("ｶﾞ"), "5.16."}, {sjis("ｶ"), "16."}, {sjis("ﾞア"), "1."},
      {"\x82\x3d", "5."},      {sjis("イ"), value},   {sjis("オ"), "24."}, {sjis("エ"), "124."},
      {sjis("カ"), "16."},     {sjis("ケ"), ""},      {sjis("ンア"), "1."},
  };
  const literal::Lines lines = literal::readLines(state.zen2numFile);
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.in));
    EXPECT_EQ(c.out, fullWidth(c.in));
    EXPECT_EQ(literal::tablePass(c.in, lines, true), c.out);
  }
}

TEST(LoadCellTable, PatternAndCodeLookupsSeeTheFirstLineTheyWouldRead) {
  std::string wideText;
  for (std::size_t i = 0; i < 252; ++i) wideText += sjis("ア");
  const std::string table =
      sjis(";00000Qコメント\r\n") +  // a comment with a code in byte 6: never matched
      sjis("110000Bイ\r\n") + sjis("110000Zヰ\r\n") +  // same pattern: the second only by code
      "010000\r\n" + sjis("0100001ッ\r\n") +           // six bytes match first and give 0
      "001000'\r\n" +                                   // seven bytes: code, no text
      "100000A" + wideText + sjis("100100Cウ\r\n") +   // 511-byte piece, then a line of its own
      sjis("100010E\rラ\r\n") + sjis("111110Qテ\x1a") + sjis("111111=メ\r\n");
  FixtureTable::raw(state.cellTableFile, table);
  const struct {
    const char* group;
    std::uint8_t code;
    std::string text;
  } lookups[] = {
      {"12", 'B', sjis("イ")}, {"2", 0, ""}, {"3", '\'', ""}, {"1", 'A', wideText},
      {"14", 'C', sjis("ウ")}, {"15", 'E', sjis("ラ")}, {"12345", 'Q', sjis("テ")}, {"123456", 0, ""},
  };
  const literal::Lines lines = literal::readLines(state.cellTableFile);
  for (const auto& c : lookups) {
    SCOPED_TRACE(c.group);
    EXPECT_EQ(c.code, lookup(c.group).code);
    EXPECT_EQ(c.text, std::string(lookup(c.group).text));
    std::string text;
    EXPECT_EQ(c.code, literal::lookupCell(c.group, lines, text));
  }
  const struct {
    char code;
    std::string text;
  } renders[] = {{'Z', sjis("ヰ")}, {'Q', sjis("テ")}, {'1', sjis("ッ")}, {'\'', ""}, {'=', ""}};
  for (const auto& c : renders) {
    SCOPED_TRACE(c.code);
    state.render.text[0] = '\0';
    renderCell(static_cast<std::uint8_t>(c.code));
    EXPECT_EQ(c.text, std::string(state.render.text));
  }
}

TEST(LoadZen2Zen, RulesInFileOrderWithLongLinesCrAnd1A) {
  std::string value;
  while (value.size() + 3 + 2 <= 511) value += sjis("ー");
  const std::string table = crlf(sjis(
      "コメント\n"
      "カ=ガ\n"
      "カ=キ\n"
      "キ=ギ\n"
      "キャ=ヤ\n"     // hidden by its first character's rule above
      "ク=\n"         // keeps the text and hides the next rule
      "ク=グ\n"
      "=ツ\n"         // an empty pattern with a replacement: passed over
      "ケ=a=b\n")) +  // the replacement runs to the line end, "=" included
      sjis("コ=") + value + sjis("サ=ザ\r\n") + sjis("シ=ジ\r\r\n") + sjis("ス=ズ\x1a") + sjis("セ=ゼ\r\n");
  FixtureTable::raw(state.zen2zenFile, table);
  const Case cases[] = {
      {sjis("カ"), sjis("ガ")},   {sjis("キャ"), sjis("ギャ")}, {sjis("ク"), sjis("ク")},
      {sjis("ツ"), sjis("ツ")},   {sjis("ケ"), "a=b"},           {sjis("コ"), value},
      {sjis("サ"), sjis("ザ")},   {sjis("シ"), sjis("ジ")},       {sjis("ス"), sjis("ズ")},
      {sjis("セ"), sjis("セ")},
  };
  const literal::Lines lines = literal::readLines(state.zen2zenFile);
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.in));
    EXPECT_EQ(c.out, substituted(c.in));
    EXPECT_EQ(literal::substitute(c.in, lines), c.out);
  }
}

TEST(CurrentTables, ParsedAgainWhenTheStreamIsOpenedAnewOrClosed) {
  FixtureTable(state.han2numFile, "a=1.\n");
  EXPECT_EQ("1.", halfWidth("a"));
  FixtureTable::raw(state.han2numFile, "a=2.\r\n");  // reopened: the new file answers
  EXPECT_EQ("2.", halfWidth("a"));
  TempDir dir;
  writeFile(dir.file("H.DAT"), "a=3.\r\n");
  ASSERT_TRUE(state.han2numFile.open(dir.file("H.DAT").c_str(), "r"));  // opened, not yet parsed
  EXPECT_EQ("3.", halfWidth("a"));
  state.han2numFile.close();  // a closed table holds nothing
  EXPECT_EQ("", halfWidth("a"));
}

TEST(LoadTables, FixtureFilesGiveKanaAndCells) {
  for (const auto& [stream, name] : {std::pair{&state.cellTableFile, "TENJI.DAT"},
                                     {&state.han2numFile, "HAN2NUM.DAT"},
                                     {&state.zen2numFile, "ZEN2NUM.DAT"},
                                     {&state.zen2zenFile, "ZEN2ZEN.DAT"}}) {
    ASSERT_TRUE(stream->open((std::string(FIXTURE_DIR) + "/" + name).c_str(), "r")) << name;
  }
  loadTables();
  EXPECT_EQ(64u, state.cellTable.entries.size());
  TranslatedLine translated;
  translateLine(sjis("キャあ　か/ab0").c_str(), translated);
  EXPECT_EQ("4.16.1.0.16./1.12.0.", std::string(translated.text));
  EXPECT_FALSE(translated.cut);
  EXPECT_EQ(0, translated.drops.count);
  EXPECT_EQ('*', lookup("16").code);
  EXPECT_EQ(sjis("カ"), std::string(lookup("16").text));
  state.render.text[0] = '\0';
  for (char code : std::string("\"*@* #AB")) renderCell(static_cast<std::uint8_t>(code));
  substituteLine();
  EXPECT_EQ(sjis("ガキャ　＃１２"), std::string(state.render.text));
}
