// bench/corpus.cpp - realistic kana lines from syllables, in Shift-JIS.
#include "bench/corpus.h"

#include <cstdio>
#include <random>
#include <vector>

#include "pagefile/base_format.h"
#include "platform/shift_jis.h"

namespace {

// Builds benchmark input in memory from pieces converted to Shift-JIS once, so that lengths are
// counted in output bytes. makeKanaCorpus strings random syllables into lines, and makeBaseFile
// repeats one fixed line behind a header.
std::string toShiftJis(const std::string& utf8) {
  std::string out;
  appendUtf8AsShiftJis(utf8.data(), utf8.size(), true, out);
  return out;
}

std::vector<std::string> syllables() {
  // The long-vowel mark is listed twice and so is drawn twice as often as any other entry.
  const char* const utf8[] = {
      "あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "さ", "し", "す", "せ", "そ", "た",
      "ち", "つ", "て", "と", "な", "に", "ぬ", "ね", "の", "は", "ひ", "ふ", "へ", "ほ", "ま", "み",
      "む", "め", "も", "や", "ゆ", "よ", "ら", "り", "る", "れ", "ろ", "わ", "を", "ん", "が", "ぎ",
      "ぐ", "げ", "ご", "ざ", "じ", "ず", "ぜ", "ぞ", "だ", "で", "ど", "ば", "び", "ぶ", "べ", "ぼ",
      "ぱ", "ぴ", "ぷ", "ぺ", "ぽ", "きゃ", "しゅ", "ちょ", "にゃ", "りょ", "っ", "ー", "カ", "タ",
      "ナ", "テ", "レ", "ビ", "コ", "ン", "ピュ", "ー", "ティ", "ファ",
  };
  std::vector<std::string> out;
  for (const char* s : utf8) out.push_back(toShiftJis(s));
  return out;
}

}  // namespace

std::string makeKanaCorpus(std::size_t bytes, unsigned seed) {
  const std::vector<std::string> kana = syllables();
  const std::string space = toShiftJis("　"), comma = toShiftJis("、"), stop = toShiftJis("。");
  const std::string open = toShiftJis("「"), close = toShiftJis("」");
  const std::string digits[] = {toShiftJis("０"), toShiftJis("１"), toShiftJis("２"), toShiftJis("３"),
                                toShiftJis("４"), toShiftJis("５"), toShiftJis("６"), toShiftJis("７"),
                                toShiftJis("８"), toShiftJis("９")};
  // The standard fixes the output of mt19937, and plain remainders are used on it, so a seed gives
  // the same text with any library. Adding or reordering a draw changes the corpus.
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < bytes) {
    // Gives 30 to 200 bytes as the length to aim for.
    const std::size_t target = 30 + random() % 171;
    std::string line;
    // With a target of 30, a new word starts only while the line is below 18 bytes.
    while (line.size() + 12 < target) {
      // One word in twenty is a number, one is in quotation brackets and the other eighteen are
      // plain.
      const int kind = static_cast<int>(random() % 20);
      if (kind == 0) {
        for (int i = 0, n = 1 + static_cast<int>(random() % 4); i < n; ++i) line += digits[random() % 10];
      } else if (kind == 1) {
        line += open;
        for (int i = 0, n = 2 + static_cast<int>(random() % 4); i < n; ++i) line += kana[random() % kana.size()];
        line += close;
      } else {
        for (int i = 0, n = 1 + static_cast<int>(random() % 5); i < n; ++i) line += kana[random() % kana.size()];
      }
      line += random() % 8 == 0 ? comma : space;
    }
    line += stop;
    text += line + "\r\n";
  }
  return text;
}

std::string makeBaseFile(int pages) {
  char counts[16];
  // The page count takes four digits, then come 32 cells and 22 lines: 1,000 pages give
  // "10003222". The cap holds for the header only.
  std::snprintf(counts, sizeof counts, "%04d3222", pages > MaxPageCount ? MaxPageCount : pages);
  std::string file = std::string(504, ' ') + counts + "\r\n";
  const std::string line = "ABCDEFGHIJ KLMNOPQRST UVWXYZ#ABC\r\n";
  for (int i = 0; i < pages * 22; ++i) file += line;
  return file;
}
