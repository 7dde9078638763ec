// kana/reading.h - the braille kana of one token.
#pragma once

#include <string>

#include "kana/token.h"

// The braille spelling of a known word from its spelling reading and pronunciation,
// walked in parallel: the spelling wins except for a long ウ段/オ段 vowel (ウ heard as
// ー) and the particles は and へ heard as ワ and エ. Readings of different lengths keep
// the spelling.
std::string alignReading(const std::string& kana, const std::string& pron);

// The reading with its first kana made voiceless (ガワ → カワ, ポン → ホン): for a word the
// dictionary gives in its voiced compound form where it stands alone.
std::string unvoiceFirst(const std::string& reading);

// Sets token.braille: forced readings as given, loanwords and katakana words as printed,
// known words through alignReading, unknown kana words as written, unknown kanji words
// kept as printed (token.reason says so).
void readToken(Token& token);
