// kana/units.cpp - word division (分かち書き) of one sentence of read tokens.
#include "kana/units.h"

#include <string_view>

#include "kana/compounds.h"
#include "kana/kana_text.h"
#include "kana/word_class.h"

namespace {

bool endsSentence(const Token& t) { return hasClass(t, ClassPunctuation); }
bool endsWithContinuativeVerb(const Token& t) { return hasClass(t, ClassContinuative); }
// 章 号 巻 after a number count it, as the counters do.
bool isSingleKanjiSino(const Token& t) { return hasClass(t, ClassSingleKanji); }

// After お/ご the verb stem is a noun (お待ち, お願い), so the humble and polite verbs that
// follow it stand apart as after any noun: オマチ　クダサイ, オネガイ　イタシマス, オアイ　シマス.
// なさい stays joined (オハイリナサイ), as after a plain stem.
bool isPoliteVerbAfterStem(const Token& t) {
  static constexpr std::string_view Stems[] = {"クダサ", "イタシ", "イタス", "イタサ", "イタセ", "イタダ", "モウシ", "ネガ", "デキ"};
  static constexpr std::string_view Suru[] = {"シ", "スル", "サ", "セ", "スレ", "シロ", "セヨ"};
  if (!isVerb(t)) return false;
  for (std::string_view s : Stems) {
    if (t.kana.compare(0, s.size(), s) == 0) return true;
  }
  for (std::string_view s : Suru) {
    if (t.kana == s) return true;
  }
  return false;
}

// tokens[i - 1] ends a run of verb stems that begins right after お/ご.
bool followsPoliteStem(const TokenTable& tokens, std::size_t i) {
  std::size_t k = i;
  while (k > 0 && endsWithContinuativeVerb(tokens[k - 1])) --k;
  return k < i && k > 0 && isPolitePrefix(tokens[k - 1]);
}

bool isCompoundPart(const Token& t) { return isNounLike(t) || isPrefix(t) || (isSuffix(t) && !isCounter(t)); }

// やすい にくい らしい がる end an adjective or a verb: a noun after one is a new word
// (ヨミヤスイ　ジ).
bool endsPredicate(const Token& t) { return isSuffix(t) && (t.pos2 == "形容詞的" || t.pos2 == "動詞的"); }

// 前 after a count of time is the noun "before" (３ネン　マエ); 後 (ゴ) is a suffix.
bool isBefore(const Token& t) { return t.surface == "前" && t.pos1 == "名詞" && !t.forced; }

// 都 道 府 県 市 区 町 村 郡 after a place name end its level: オオサカシ　キタク.
bool isPlaceLevel(const Token& t) {
  static constexpr std::string_view Levels[] = {"都", "道", "府", "県", "市", "区", "町", "村", "郡"};
  if (t.pos1 != "名詞" || t.forced) return false;
  for (std::string_view level : Levels) {
    if (t.surface == level) return true;
  }
  return false;
}

// A verb stem directly before a noun makes a compound noun with it (消しゴム: ケシゴム),
// unless a particle before the stem shows it is a clause of its own.
bool startsCompoundWithStem(const TokenTable& tokens, std::size_t i) {
  const Token& stem = tokens[i - 1];
  const Token& cur = tokens[i];
  if (!isVerb(stem) || stem.cForm != "連用形-一般" || cur.pos1 != "名詞" || cur.pos2 != "普通名詞") return false;
  return i < 2 || !(isParticle(tokens[i - 2]) || isAuxiliary(tokens[i - 2]) || isVerb(tokens[i - 2]));
}

Join joinAfterNoun(const Token& prev, const Token& cur) {
  if (isPrefix(prev)) return Join::Attach;
  if (endsPredicate(prev)) return Join::Break;
  if (isNounLike(cur) && (isNounLike(prev) || isSuffix(prev))) return Join::Seam;
  if (isPrefix(cur) && (isNounLike(prev) || isSuffix(prev))) return Join::Seam;
  return Join::Break;
}

CompoundElement elementOf(const TokenTable& tokens, std::size_t first, std::size_t end) {
  CompoundElement e;
  for (std::size_t i = first; i < end; ++i) {
    // A verb is inside an element only as a stem after a prefix (お過ごし): it counts.
    if (isCompoundPart(tokens[i]) || isCounter(tokens[i]) || isNumber(tokens[i]) || isVerb(tokens[i])) {
      e.morae += countMorae(tokens[i].braille);
    }
  }
  const Token& head = tokens[first];
  e.counts = (head.goshu == "漢" && countCharacters(head.surface) == 2 && hasKanji(head.surface)) ||
             (end - first > 1 && e.morae >= 3);
  e.keep = isPersonName(head) || head.forced || isNumber(head);
  e.voiced = head.iForm == "濁音形";
  return e;
}

// Appends a token's reading to the unit; a blank inside a reading ends the unit there.
void appendReading(std::vector<std::string>& units, const std::string& reading) {
  std::size_t from = 0;
  for (std::size_t at; (at = reading.find(FullWidthBlankUtf8, from)) != std::string::npos; from = at + 3) {
    units.back() += reading.substr(from, at - from);
    if (!units.back().empty()) units.emplace_back();
  }
  units.back() += reading.substr(from);
}

// Decides the seams of the compound from tokens[first] to tokens[end - 1] and writes it.
void writeCompound(const TokenTable& tokens, const std::vector<Join>& joins, std::size_t first, std::size_t end,
                   std::vector<std::string>& units) {
  std::vector<std::size_t> starts{first};
  for (std::size_t i = first + 1; i < end; ++i) {
    if (joins[i] == Join::Seam) starts.push_back(i);
  }
  std::vector<CompoundElement> elements;
  for (std::size_t k = 0; starts.size() > 1 && k < starts.size(); ++k) {  // one element: no seam to decide
    elements.push_back(elementOf(tokens, starts[k], k + 1 < starts.size() ? starts[k + 1] : end));
  }
  const std::vector<bool> blanks = compoundBlanks(elements);
  std::size_t seam = 0;
  for (std::size_t i = first; i < end; ++i) {
    if (i > first && joins[i] == Join::Seam && blanks[seam++] && !units.back().empty()) units.emplace_back();
    appendReading(units, tokens[i].braille);
  }
}

}  // namespace

Join joinOf(const TokenTable& tokens, std::size_t i) {
  const Token& prev = tokens[i - 1];
  const Token& cur = tokens[i];
  if (isSpace(cur) || isSpace(prev)) return Join::Break;
  if (isOpeningBracket(prev) || joinsNext(prev)) return Join::Attach;
  // A （ that explains the word before it attaches: ３１ニチ（キン）.
  if (isOpeningBracket(cur)) {
    return cur.surface == "（" && !isSymbol(prev) && !isParticle(prev) && !isAuxiliary(prev) ? Join::Attach : Join::Break;
  }
  if (isSymbol(cur)) return Join::Attach;
  if (isParticle(cur) || isAuxiliary(cur)) return isLatin(prev) || endsSentence(prev) ? Join::Break : Join::Attach;
  if (isSymbol(prev)) return Join::Break;
  if (isSuffix(cur)) {
    if (isHonorific(cur) && (isPersonName(prev) || isPlaceName(prev))) return Join::Break;
    return Join::Attach;
  }
  if (isNumber(prev) && (isCounter(cur) || isSingleKanjiSino(cur))) return Join::Attach;
  // A letter and a digit are one word, and so is the noun after them: Ａ４サイズ.
  if (isLatin(prev) && isNumber(cur)) return Join::Attach;
  if (isNumber(prev) && isLatin(cur)) return Join::Attach;  // a unit after its number: ５ｋｇ
  if (isNumber(prev) && i >= 2 && isLatin(tokens[i - 2]) && isNounLike(cur)) return Join::Attach;
  if (isPlaceName(prev) && isPlaceLevel(cur)) return Join::Attach;
  if (isCounter(prev) && isBefore(cur)) return Join::Break;
  // 約 before a number stands apart (ヤク　５マンニン); 第 and the like attach (ダイ２ショー).
  if (isNumber(cur)) return isPrefix(prev) && prev.surface != "約" ? Join::Attach : Join::Break;
  if (isVerb(cur) && endsWithContinuativeVerb(prev)) {
    return isPoliteVerbAfterStem(cur) && followsPoliteStem(tokens, i) ? Join::Break : Join::Attach;
  }
  if (startsCompoundWithStem(tokens, i)) return Join::Seam;
  // Two Sino prefixes before a noun are a word of their own the dictionary has cut:
  // 中小企業 チューショー　キギョー.
  if (isPrefix(prev) && i >= 2 && isPrefix(tokens[i - 2]) && prev.goshu == "漢" && tokens[i - 2].goshu == "漢" &&
      isNounLike(cur)) {
    return Join::Seam;
  }
  if (isPrefix(cur) && cur.surface == "約") return Join::Break;  // ビョーソク　ヤク　３０マン
  if (isCompoundPart(prev) || isCompoundPart(cur)) return joinAfterNoun(prev, cur);
  return Join::Break;
}

std::vector<std::string> divideUnits(const TokenTable& tokens) {
  std::vector<Join> joins(tokens.size(), Join::Break);
  for (std::size_t i = 1; i < tokens.size(); ++i) joins[i] = joinOf(tokens, i);
  std::vector<std::string> units(1);
  for (std::size_t i = 0; i < tokens.size();) {
    std::size_t end = i + 1;
    while (end < tokens.size() && joins[end] != Join::Break) ++end;
    if (!units.back().empty()) units.emplace_back();
    if (!isSpace(tokens[i])) writeCompound(tokens, joins, i, end, units);
    i = end;
  }
  if (units.back().empty()) units.pop_back();
  return units;
}
