// kana/rules.h - the whole rule layer on a sentence's token table.
#pragma once

#include <string>
#include <vector>

#include "kana/token.h"
#include "kana/word_list.h"

// Entries of words replace the runs of tokens they cover, every token is read, numbers
// are spelt and the sentence is divided into units, returned in order. The tokens keep
// their readings and any reason to doubt them.
std::vector<std::string> applyRules(TokenTable& tokens, const WordList& words);
