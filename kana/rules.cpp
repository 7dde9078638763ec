// kana/rules.cpp - the whole rule layer on a sentence's token table.
#include "kana/rules.h"

#include <string_view>

#include "kana/numbers.h"
#include "kana/reading.h"
#include "kana/units.h"
#include "kana/word_class.h"

namespace {

// The dictionary sometimes gives the voiced compound form of a word (川 ガワ) where no
// word stands before it to be compounded with.
void unvoiceLoneForms(TokenTable& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.forced || (t.iForm != "濁音形" && t.iForm != "半濁音形")) continue;
    const bool joined = i > 0 && (isNounLike(tokens[i - 1]) || isPrefix(tokens[i - 1]) || isNumber(tokens[i - 1]) ||
                                  isSuffix(tokens[i - 1]) || isVerb(tokens[i - 1]));
    if (joined) continue;
    const std::string plain = unvoiceFirst(t.braille);
    if (plain != t.braille && t.reason.empty()) t.reason = "rule";
    t.braille = plain;
  }
}

// 何 is ナニ before を が に へ も か から まで より, ナン before the rest (ナンノ, ナンデス,
// ナンド); the dictionary gives ナン everywhere.
void readNani(TokenTable& tokens) {
  static constexpr std::string_view NaniBefore[] = {"を", "が", "に", "へ", "も", "か", "から", "まで", "より"};
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.surface != "何" || t.forced || !isParticle(tokens[i + 1])) continue;
    for (std::string_view particle : NaniBefore) {
      if (tokens[i + 1].surface == particle) t.braille = "ナニ";
    }
  }
}

// A day of the week in brackets after a date: （月） is ゲツ, not the counter ガツ.
void readWeekdays(TokenTable& tokens) {
  static constexpr struct { std::string_view day, reading; } Days[] = {
      {"月", "ゲツ"}, {"火", "カ"}, {"水", "スイ"}, {"木", "モク"}, {"金", "キン"}, {"土", "ド"}, {"日", "ニチ"}};
  for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
    if (tokens[i - 1].surface != "（" || tokens[i + 1].surface != "）" || tokens[i].forced) continue;
    for (const auto& d : Days) {
      if (tokens[i].surface == d.day) tokens[i].braille = d.reading;
    }
  }
}

}  // namespace

std::vector<std::string> applyRules(TokenTable& tokens, const WordList& words) {
  words.applyToTokens(tokens);
  classifyTokens(tokens);
  for (Token& token : tokens) readToken(token);
  unvoiceLoneForms(tokens);
  readNani(tokens);
  readWeekdays(tokens);
  foldNumbers(tokens);
  return divideUnits(tokens);
}
