// kana/numbers.cpp - numbers: digit runs, kanji numerals, counters and dates.
#include "kana/numbers.h"

#include <cstring>
#include <string_view>

#include "kana/kana_text.h"
#include "kana/word_class.h"

namespace {

constexpr std::string_view GroupNames[] = {"", "マン", "オク", "チョー"};

int kanjiDigit(char32_t c) {
  if (isFullWidthDigit(c)) return static_cast<int>(c - U'０');  // ５万: digits with kanji groups
  switch (c) {
    case U'〇': case U'零': return 0;
    case U'一': return 1; case U'二': return 2; case U'三': return 3; case U'四': return 4;
    case U'五': return 5; case U'六': return 6; case U'七': return 7; case U'八': return 8;
    case U'九': return 9;
    default: return -1;
  }
}

int smallUnit(char32_t c) { return c == U'十' ? 10 : c == U'百' ? 100 : c == U'千' ? 1000 : 0; }
int groupUnit(char32_t c) { return c == U'万' ? 1 : c == U'億' ? 2 : c == U'兆' ? 3 : 0; }

std::string fullWidthDigits(std::string_view ascii) {
  std::string out;
  for (char d : ascii) appendUtf8(out, U'０' + static_cast<char32_t>(d - '0'));
  return out;
}

// Groups of four digits from the highest, each "" when zero, written with their names.
std::string writeGroups(const long long (&groups)[4]) {
  std::string out;
  for (int g = 3; g >= 0; --g) {
    if (groups[g] == 0) continue;
    if (!out.empty()) out += FullWidthBlankUtf8;
    out += fullWidthDigits(std::to_string(groups[g]));
    out += GroupNames[g];
  }
  return out.empty() ? fullWidthDigits("0") : out;
}

bool isDigitToken(const Token& t) { return allCharacters(t.surface, isFullWidthDigit); }
bool isNumberToken(const Token& t) { return isNumber(t) && !t.forced; }

bool isSeparatorBetweenDigits(const TokenTable& tokens, std::size_t i) {
  return i + 1 < tokens.size() && (tokens[i].surface == "，" || tokens[i].surface == "．") &&
         isDigitToken(tokens[i + 1]);
}

// Number tokens from first on, with ，and ．between digits, joined into the first.
std::size_t joinNumberRun(TokenTable& tokens, std::size_t first) {
  std::size_t end = first + 1;
  while (end < tokens.size() && (isNumberToken(tokens[end]) || isSeparatorBetweenDigits(tokens, end))) ++end;
  for (std::size_t i = first + 1; i < end; ++i) {
    tokens[first].surface += tokens[i].surface;
    tokens[first].kana += tokens[i].kana;
    tokens[first].pron += tokens[i].pron;
    tokens[first].braille += tokens[i].braille;  // 十数, 数十: the 数 is read, never dropped
  }
  tokens.erase(tokens.begin() + static_cast<long>(first) + 1, tokens.begin() + static_cast<long>(end));
  return first + 1;
}

// The last digit of a spelt number, or 0 when it does not end in a digit.
char lastDigit(const std::string& braille) {
  if (braille.size() < 3) return 0;
  std::size_t n = 0;
  const char32_t c = decodeUtf8(braille, braille.size() - 3, n);
  return n == 3 && isFullWidthDigit(c) ? static_cast<char>('0' + (c - U'０')) : 0;
}

// Counters whose first kana changes with the last digit before them, by digit 0-9: '-'
// the plain reading, 'p' its first kana with the semi-voiced mark (ホン ポン), 'v' voiced
// (ホン ボン, カイ ガイ).
struct CounterSandhi {
  const char* surface;
  const char* plain;
  const char* marks;
};
constexpr CounterSandhi Counters[] = {
    {"本", "ホン", "pp-v--p-p-"}, {"匹", "ヒキ", "pp-v--p-p-"}, {"杯", "ハイ", "pp-v--p-p-"},
    {"分", "フン", "pp-pp-p-p-"}, {"泊", "ハク", "pp-pp-p-p-"}, {"発", "ハツ", "pp----p-p-"},
    {"階", "カイ", "---v------"}, {"軒", "ケン", "---v------"}, {"足", "ソク", "---v------"},
    {"歳", "サイ", "----------"}, {"個", "コ", "----------"},   {"回", "カイ", "----------"},
};

// The counter's reading after the digit: in katakana the voiced kana follows the plain one
// and the semi-voiced the voiced one (ハ バ パ, カ ガ).
std::string counterReading(const CounterSandhi& counter, char digit) {
  const std::string plain = counter.plain;
  const char mark = counter.marks[digit - '0'];
  if (mark == '-') return plain;
  std::size_t n = 0;
  const char32_t first = decodeUtf8(plain, 0, n);
  std::string reading;
  appendUtf8(reading, first + (mark == 'p' ? 2 : 1));
  return reading + plain.substr(n);
}

// The day of a date written in digits (after a month, or printed in digits): digits and
// カ for the days read with the native カ (２カ, １０カ, １４カ, ２０カ), else digits and ニチ.
std::string dateName(const std::string& digits) {
  static constexpr std::string_view ReadWithKa[] = {"２", "３", "４", "５", "６", "７", "８", "９", "１０", "１４", "２０", "２４"};
  for (std::string_view d : ReadWithKa) {
    if (digits == d) return digits + "カ";
  }
  return digits + "ニチ";
}

// A count of days (not a date), read with the native カ: 2 to 10 and 20 in kana, 14 and
// 24 in digits (１４カ, ２４カ); "" for the days read as digits and ニチ.
std::string_view dayName(const std::string& digits) {
  static constexpr struct { const char* day; const char* name; } Days[] = {
      {"２", "フツカ"}, {"３", "ミッカ"}, {"４", "ヨッカ"}, {"５", "イツカ"}, {"６", "ムイカ"},
      {"７", "ナノカ"}, {"８", "ヨーカ"}, {"９", "ココノカ"}, {"１０", "トオカ"}, {"１４", "１４カ"},
      {"２０", "ハツカ"}, {"２４", "２４カ"}};
  for (const auto& d : Days) {
    if (digits == d.day) return d.name;
  }
  return "";
}

// How a day number is meant: a date written in digits, a count of days, or a kanji
// numeral on its own (二日に会おう), whose reading stays the word's.
enum class DayUse { Date, Count, Word };

void readCounter(Token& number, Token& counter, DayUse day) {
  if (number.surface == "二十" && counter.surface == "歳") {  // the native word for a person's age
    number.braille = "ハタチ";
    counter.braille.clear();
    return;
  }
  if (counter.surface == "つ") {  // ひとつ … ここのつ are words, in kana even when printed in digits
    static constexpr std::string_view Native[] = {"", "ヒト", "フタ", "ミッ", "ヨッ", "イツ", "ムッ", "ナナ", "ヤッ", "ココノ"};
    const char digit = number.braille.size() == 3 ? lastDigit(number.braille) : 0;
    if (digit >= '1' && digit <= '9') {
      if (number.braille != Native[digit - '0']) counter.reason = "rule";
      number.braille = Native[digit - '0'];
      counter.braille = "ツ";
      return;
    }
  }
  if (counter.surface == "日間") {  // one word in the dictionary: フツカカン, １４カカン, １ニチカン
    const std::string_view name = dayName(number.braille);
    if (!name.empty()) number.braille = name;
    const char* reading = name.empty() ? "ニチカン" : "カン";
    if (counter.braille != reading && counter.braille != std::string(name) + reading) counter.reason = "rule";
    counter.braille = reading;
    return;
  }
  if (counter.surface == "日") {
    if (day == DayUse::Date) {
      const std::string name = dateName(number.braille);
      if (counter.braille != name.substr(number.braille.size())) counter.reason = "rule";
      number.braille = name;
      counter.braille.clear();
      return;
    }
    const std::string_view name = dayName(number.braille);
    if (!name.empty()) {
      number.braille = name;
      counter.braille.clear();
      return;
    }
    if (number.braille == "１" && day == DayUse::Word) counter.reason = "ambiguous";
  }
  const char digit = lastDigit(number.braille);
  for (const auto& c : Counters) {
    if (counter.surface != c.surface) continue;
    const std::string reading = counterReading(c, digit);
    if (counter.braille != reading) counter.reason = "rule";
    counter.braille = reading;
  }
}

// A native counter after a kanji numeral (一つ, 二日 read フツカ): the numeral keeps its kana.
bool takesNativeReading(const Token& number, const Token* next) {
  return next != nullptr && isCounter(*next) && next->goshu == "和" && number.goshu == "和";
}

void spellNumber(Token& number, const Token* next, bool date) {
  if (allCharacters(number.surface, [](char32_t c) { return isFullWidthDigit(c) || c == U'，' || c == U'．'; })) {
    number.braille = allCharacters(number.surface, isFullWidthDigit) ? groupLongDigits(number.surface) : number.surface;
    return;
  }
  if (!date && takesNativeReading(number, next)) return;  // the reading stays
  const std::string digits = kanjiNumeralDigits(number.surface);
  if (!digits.empty()) number.braille = digits;
}

}  // namespace

std::string kanjiNumeralDigits(const std::string& text) {
  long long groups[4] = {0, 0, 0, 0};
  long long section = 0, digit = -1;
  bool positional = true, any = false, afterDigit = false;
  for (std::size_t at = 0, n = 0; at < text.size(); at += n) {
    const char32_t c = decodeUtf8(text, at, n);
    const int d = kanjiDigit(c);
    // Digits in a row make one number, also after 万 億 兆 (３万８５００).
    const bool continues = afterDigit && digit >= 0;
    afterDigit = d >= 0;
    if (d >= 0) {
      if (continues) digit = digit * 10 + d;
      else digit = d;
    } else if (const int unit = smallUnit(c); unit != 0) {
      positional = false;
      section += (digit < 0 ? 1 : digit) * unit;
      digit = -1;
    } else if (const int g = groupUnit(c); g != 0) {
      positional = false;
      groups[g] += section + (digit < 0 ? 0 : digit);
      if (groups[g] == 0) groups[g] = 1;
      section = 0;
      digit = -1;
    } else {
      return "";
    }
    if (digit > 999999999999LL) return "";
    any = true;
  }
  if (!any) return "";
  if (positional && digit >= 0) {
    std::string ascii;
    for (std::size_t at = 0, n = 0; at < text.size(); at += n) ascii += static_cast<char>('0' + kanjiDigit(decodeUtf8(text, at, n)));
    return groupLongDigits(fullWidthDigits(ascii));
  }
  groups[0] = section + (digit < 0 ? 0 : digit);
  for (auto& g : groups) {
    if (g > 9999) return "";
  }
  return writeGroups(groups);
}

std::string groupLongDigits(const std::string& digits) {
  const std::size_t count = countCharacters(digits);
  if (count < 5 || count > 16 || digits.size() != count * 3) return digits;
  long long groups[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t fromEnd = count - 1 - i;
    std::size_t n = 0;
    const long long d = decodeUtf8(digits, i * 3, n) - U'０';
    long long place = 1;
    for (std::size_t k = 0; k < fromEnd % 4; ++k) place *= 10;
    groups[fromEnd / 4] += d * place;
  }
  if (digits.compare(0, 3, "０") == 0) return digits;  // a code, not a quantity
  return writeGroups(groups);
}

// 分 after a number the dictionary may take for the suffix ブン (a share): it is minutes
// unless a fraction follows (３ブンノ　１).
bool isMinutes(const TokenTable& tokens, std::size_t i) {
  if (i >= tokens.size() || tokens[i].surface != "分" || tokens[i].forced) return false;
  if (isCounter(tokens[i])) return true;
  const bool fraction = i + 2 < tokens.size() && tokens[i + 1].surface == "の" && isNumber(tokens[i + 2]);
  return isSuffix(tokens[i]) && !fraction;
}

namespace {

// A single kanji digit 一 to 九, else 0.
int singleKanjiDigit(const Token& t) {
  std::size_t n = 0;
  if (t.surface.empty() || t.surface.size() != 3) return 0;
  const int d = kanjiDigit(decodeUtf8(t.surface, 0, n));
  return d > 0 && !isFullWidthDigit(decodeUtf8(t.surface, 0, n)) ? d : 0;
}

// The Sino reading a counter takes after an approximate number (２・３ニチ, ５・６ニン).
void readCounterAfterApproximate(Token& counter) {
  static constexpr struct { std::string_view surface, reading; } Sino[] = {{"日", "ニチ"}, {"人", "ニン"}};
  for (const auto& c : Sino) {
    if (counter.surface == c.surface && counter.braille != c.reading) {
      counter.braille = c.reading;
      counter.reason = "rule";
    }
  }
}

// 二、三日 and 五、六人 (two neighbouring kanji digits, a counter after them) are one
// approximate number: the digits side by side, ２・３ (the tables give each its number sign).
std::string approximateDigits(int a, int b) {
  std::string out;
  appendUtf8(out, U'０' + static_cast<char32_t>(a));
  out += "・";
  appendUtf8(out, U'０' + static_cast<char32_t>(b));
  return out;
}

bool foldApproximate(TokenTable& tokens, std::size_t i) {
  // The dictionary may hold the pair as one word (五、六 ゴロク).
  if (const std::string& s = tokens[i].surface; s.size() == 9 && s.compare(3, 3, "、") == 0) {
    Token first = tokens[i], second = tokens[i];
    first.surface = s.substr(0, 3);
    second.surface = s.substr(6);
    const int a = singleKanjiDigit(first), b = singleKanjiDigit(second);
    if (a == 0 || b != a + 1) return false;
    tokens[i].braille = approximateDigits(a, b);
    if (i + 1 < tokens.size() && isCounter(tokens[i + 1])) readCounterAfterApproximate(tokens[i + 1]);
    return true;
  }
  if (i + 3 >= tokens.size() || tokens[i + 1].surface != "、") return false;
  const int a = singleKanjiDigit(tokens[i]), b = singleKanjiDigit(tokens[i + 2]);
  if (a == 0 || b != a + 1 || !isCounter(tokens[i + 3])) return false;
  Token& number = tokens[i];
  number.surface += tokens[i + 1].surface + tokens[i + 2].surface;
  number.braille = approximateDigits(a, b);
  tokens.erase(tokens.begin() + static_cast<long>(i) + 1, tokens.begin() + static_cast<long>(i) + 3);
  readCounterAfterApproximate(tokens[i + 1]);
  return true;
}

bool isHyphen(const Token& t) { return t.surface == "－" || t.surface == "‐" || t.surface == "−"; }

// Digits joined by hyphens (０３－１２３４－５６７８, ４－５) are one unit, each group as
// printed: a telephone number is no amount to be grouped by 万.
void joinHyphenedDigits(TokenTable& tokens, std::size_t i) {
  Token& number = tokens[i];
  if (!allCharacters(number.surface, isFullWidthDigit)) return;
  std::size_t end = i + 1;
  while (end + 1 < tokens.size() && isHyphen(tokens[end]) && isDigitToken(tokens[end + 1])) {
    std::size_t next = end + 1;
    while (next + 1 < tokens.size() && isDigitToken(tokens[next + 1])) ++next;
    end = next + 1;
  }
  if (end == i + 1) return;
  for (std::size_t k = i + 1; k < end; ++k) number.surface += tokens[k].surface;
  number.braille = number.surface;
  tokens.erase(tokens.begin() + static_cast<long>(i) + 1, tokens.begin() + static_cast<long>(end));
}

// 一番 after the number of a 丁目 or 番地 is the number of a block (１バン), not the adverb.
bool isAddressCounter(const Token& t) {
  return t.surface == "丁目" || t.surface == "番地" || t.surface == "条" || t.surface == "丁";
}

void readBlockNumbers(TokenTable& tokens) {
  for (std::size_t i = 2; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.forced || (t.surface != "一番" && t.surface != "１番") || !isAddressCounter(tokens[i - 1]) ||
        !isNumber(tokens[i - 2])) {
      continue;
    }
    t.braille = "１バン";
    t.pos1 = "名詞";
    t.pos2 = "数詞";
    t.pos3.clear();
    t.cls = classOf(t);
    t.reason = "rule";
  }
}

bool followsMonth(const TokenTable& tokens, std::size_t i) {
  return i >= 2 && tokens[i - 1].surface == "月" && isNumberToken(tokens[i - 2]);
}

// A day number with 日 at i + 1: a count when a word of length comes after it (３日後,
// ３日目, ３日ほど) or 約 before it, a date when it follows a month or is printed in digits.
DayUse dayUse(const TokenTable& tokens, std::size_t i) {
  static constexpr std::string_view CountAfter[] = {"間", "後", "前", "ぶり", "振り", "以内", "以上", "未満", "ほど", "程",
                                                    "ばかり", "余り", "目", "おき", "置き", "ごと", "中", "連続", "近く", "足らず"};
  if (i + 2 < tokens.size()) {
    for (std::string_view after : CountAfter) {
      if (tokens[i + 2].surface == after) return DayUse::Count;
    }
  }
  if (i >= 1 && tokens[i - 1].surface == "約") return DayUse::Count;
  if (followsMonth(tokens, i) || allCharacters(tokens[i].surface, isFullWidthDigit)) return DayUse::Date;
  return DayUse::Word;
}

// 一日 the dictionary holds as one word (ツイタチ, イチニチ): printed in digits, or after a
// month, it is written in digits (４ガツ　１ニチ, １ニチジュー); elsewhere its reading
// stays, a doubt of the check list.
void readFirstDays(TokenTable& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.forced || !(t.surface == "１日" || (t.surface == "一日" && followsMonth(tokens, i)))) continue;
    if (t.braille != "１ニチ") t.reason = "rule";
    t.braille = "１ニチ";
  }
}

Token numberedPart(const Token& word, std::string surface, const char* pos1, const char* pos2, const char* pos3,
                   std::string braille) {
  Token part = word;
  part.surface = std::move(surface);
  part.pos1 = pos1;
  part.pos2 = pos2;
  part.pos3 = pos3;
  part.pos4.clear();
  part.kana = part.pron = part.braille = std::move(braille);
  part.goshu = "漢";
  part.known = true;
  part.otherReadings.clear();
  part.cls = classOf(part);
  return part;
}

// A word of a digit and a counter read natively (２人 フタリ, ２日 フツカ) after another
// digit is the end of a larger number the dictionary cut wrongly (１２人: １ + ２人):
// the digit joins the number and the counter takes its Sino reading (１２ニン).
void splitNumberedWords(TokenTable& tokens) {
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const Token& word = tokens[i];
    if (word.forced || isNumber(word) || word.surface.size() != 6 || !isNumberToken(tokens[i - 1]) ||
        lastDigit(tokens[i - 1].surface) == 0) {
      continue;
    }
    const std::string digit = word.surface.substr(0, 3), counter = word.surface.substr(3);
    std::size_t n = 0;
    if (!isFullWidthDigit(decodeUtf8(digit, 0, n)) || (counter != "人" && counter != "日")) continue;
    Token number = numberedPart(word, digit, "名詞", "数詞", "", digit);
    Token unit = numberedPart(word, counter, "接尾辞", "名詞的", "助数詞", counter == "人" ? "ニン" : "ニチ");
    unit.offset = word.offset + 3;
    unit.reason = "rule";
    tokens[i] = std::move(number);
    tokens.insert(tokens.begin() + static_cast<long>(i) + 1, std::move(unit));
  }
}

// A month and a day the dictionary takes for a surname (四月一日 ワタヌキ) is a date
// unless a title follows it (四月一日さん): ４ガツ　１ニチ.
void readDatesTakenForNames(TokenTable& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    const std::size_t month = t.surface.find("月");
    if (t.forced || !isPersonName(t) || month == std::string::npos || t.surface.size() < 12 ||
        t.surface.compare(t.surface.size() - 3, 3, "日") != 0) {
      continue;
    }
    const std::string m = kanjiNumeralDigits(t.surface.substr(0, month));
    const std::string d = kanjiNumeralDigits(t.surface.substr(month + 3, t.surface.size() - month - 6));
    if (m.empty() || d.empty() || d.find(FullWidthBlankUtf8) != std::string::npos) continue;
    if (i + 1 < tokens.size() && isHonorific(tokens[i + 1])) {
      t.reason = "ambiguous";
      continue;
    }
    t.braille = m + "ガツ" + FullWidthBlankUtf8 + dateName(d);
    t.pos2 = "普通名詞";
    t.pos3.clear();
    t.cls = classOf(t);
    t.reason = "rule";
  }
}

}  // namespace

void foldNumbers(TokenTable& tokens) {
  readDatesTakenForNames(tokens);
  splitNumberedWords(tokens);
  readFirstDays(tokens);
  readBlockNumbers(tokens);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!isNumberToken(tokens[i])) continue;
    if (foldApproximate(tokens, i)) continue;
    joinNumberRun(tokens, i);
    joinHyphenedDigits(tokens, i);
    Token* next = i + 1 < tokens.size() ? &tokens[i + 1] : nullptr;
    const DayUse day = next != nullptr && next->surface == "日" ? dayUse(tokens, i) : DayUse::Word;
    spellNumber(tokens[i], next, day == DayUse::Date);
    if (next == nullptr || !(isCounter(*next) || isMinutes(tokens, i + 1)) || lastDigit(tokens[i].braille) == 0) continue;
    readCounter(tokens[i], *next, day);
  }
}
