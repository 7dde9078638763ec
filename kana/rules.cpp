// kana/rules.cpp - the whole rule layer on a sentence's token table.
#include "kana/rules.h"

#include "kana/numbers.h"
#include "kana/reading.h"
#include "kana/units.h"

std::vector<std::string> applyRules(TokenTable& tokens, const WordList& words) {
  words.applyToTokens(tokens);
  for (Token& token : tokens) readToken(token);
  foldNumbers(tokens);
  return divideUnits(tokens);
}
