// kana/word_class.h - what a token's part of speech says about word division.
//
// The parts of speech are read once a sentence (classifyTokens) into bits, which the
// rules then ask again and again.
#pragma once

#include <cstdint>

#include "kana/token.h"

enum WordClass : std::uint32_t {
  ClassParticle = 1u << 0,
  ClassAuxiliary = 1u << 1,    // 助動詞, and the stems よう みたい そう
  ClassSuffix = 1u << 2,
  ClassPrefix = 1u << 3,
  ClassVerb = 1u << 4,
  ClassContinuative = 1u << 5, // a verb in its 連用形
  ClassNumber = 1u << 6,
  ClassCounter = 1u << 7,
  ClassPersonName = 1u << 8,
  ClassSymbol = 1u << 9,       // signs and punctuation, not letters
  ClassSpace = 1u << 10,
  ClassOpening = 1u << 11,     // an opening bracket
  ClassLatin = 1u << 12,       // letters: words, whatever the dictionary calls them
  ClassNounLike = 1u << 13,    // nouns, letters and な-adjective stems: they join compounds
  ClassHonorific = 1u << 14,   // さん 様 君 殿 氏 先生: apart after a person's name
  ClassPunctuation = 1u << 15, // 。、？！: a new unit follows
  ClassSingleKanji = 1u << 16, // a one-kanji Sino noun: after a number it counts it (３章)
  ClassJoinsNext = 1u << 17,   // a sign the next word joins: 〜 between numbers, ＠ ／ in addresses
  ClassPlaceName = 1u << 18,   // many surnames are place names too (中村): a title after one stands apart
  ClassPolitePrefix = 1u << 19, // お ご 御: the verb stem after it is a noun (お待ち)
  ClassDone = 1u << 31,        // cls has been worked out
};

// The bits of a token, from its part of speech and surface (ClassDone set).
std::uint32_t classOf(const Token& t);
// Sets cls of every token whose bits are not yet worked out.
void classifyTokens(TokenTable& tokens);

inline bool hasClass(const Token& t, std::uint32_t bits) { return (t.cls & bits) != 0; }
inline bool isParticle(const Token& t) { return hasClass(t, ClassParticle); }
inline bool isAuxiliary(const Token& t) { return hasClass(t, ClassAuxiliary); }
inline bool isSuffix(const Token& t) { return hasClass(t, ClassSuffix); }
inline bool isPrefix(const Token& t) { return hasClass(t, ClassPrefix); }
inline bool isVerb(const Token& t) { return hasClass(t, ClassVerb); }
inline bool isNumber(const Token& t) { return hasClass(t, ClassNumber); }
inline bool isCounter(const Token& t) { return hasClass(t, ClassCounter); }
inline bool isPersonName(const Token& t) { return hasClass(t, ClassPersonName); }
inline bool isSymbol(const Token& t) { return hasClass(t, ClassSymbol); }
inline bool isSpace(const Token& t) { return hasClass(t, ClassSpace); }
inline bool isOpeningBracket(const Token& t) { return hasClass(t, ClassOpening); }
inline bool isLatin(const Token& t) { return hasClass(t, ClassLatin); }
inline bool isNounLike(const Token& t) { return hasClass(t, ClassNounLike); }
inline bool isHonorific(const Token& t) { return hasClass(t, ClassHonorific); }
inline bool joinsNext(const Token& t) { return hasClass(t, ClassJoinsNext); }
inline bool isPlaceName(const Token& t) { return hasClass(t, ClassPlaceName); }
inline bool isPolitePrefix(const Token& t) { return hasClass(t, ClassPolitePrefix); }
