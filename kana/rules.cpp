// kana/rules.cpp - the whole rule layer on a sentence's token table.
#include "kana/rules.h"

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
    if (!joined) t.braille = unvoiceFirst(t.braille);
  }
}

}  // namespace

std::vector<std::string> applyRules(TokenTable& tokens, const WordList& words) {
  words.applyToTokens(tokens);
  classifyTokens(tokens);
  for (Token& token : tokens) readToken(token);
  unvoiceLoneForms(tokens);
  foldNumbers(tokens);
  return divideUnits(tokens);
}
