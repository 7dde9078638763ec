// kana/units.h - word division (分かち書き) of one sentence of read tokens.
#pragma once

#include <string>
#include <vector>

#include "kana/token.h"

// How a token stands to the one before it.
enum class Join {
  Attach,  // same unit, no blank (particles, auxiliaries, suffixes, punctuation)
  Seam,    // a seam inside a compound noun: a blank unless the compound rule joins it
  Break,   // a new unit
};

// The join of tokens[i] (i > 0) to tokens[i - 1].
Join joinOf(const TokenTable& tokens, std::size_t i);

// The units of a sentence whose tokens have been read (readToken, foldNumbers): each is
// braille kana without blanks between its parts; blank tokens only break units. A token
// whose reading holds U+3000 breaks its unit there.
std::vector<std::string> divideUnits(const TokenTable& tokens);
