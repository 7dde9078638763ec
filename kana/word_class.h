// kana/word_class.h - what a token's part of speech says about word division.
#pragma once

#include "kana/kana_text.h"
#include "kana/token.h"

inline bool isParticle(const Token& t) { return t.pos1 == "助詞"; }
inline bool isAuxiliary(const Token& t) { return t.pos1 == "助動詞" || t.pos2 == "助動詞語幹"; }
inline bool isSuffix(const Token& t) { return t.pos1 == "接尾辞"; }
inline bool isPrefix(const Token& t) { return t.pos1 == "接頭辞"; }
inline bool isVerb(const Token& t) { return t.pos1 == "動詞"; }
inline bool isNumber(const Token& t) { return t.pos2 == "数詞"; }
inline bool isCounter(const Token& t) { return t.pos3 == "助数詞" || t.pos3 == "助数詞可能"; }
inline bool isPersonName(const Token& t) { return t.pos3 == "人名"; }
inline bool isLatin(const Token& t) { return allCharacters(t.surface, isFullWidthLetter); }
// Letters are words (ＣＤ, the Ｔ of Ｔシャツ), whatever the dictionary calls them.
inline bool isSymbol(const Token& t) { return (t.pos1 == "補助記号" || t.pos1 == "記号") && !isLatin(t); }
inline bool isSpace(const Token& t) { return t.pos1 == "空白" || t.surface == FullWidthBlankUtf8; }
inline bool isOpeningBracket(const Token& t) { return t.pos2 == "括弧開"; }
// Words that join a compound: nouns and the stems of な-adjectives inside one (高等学校).
inline bool isNounLike(const Token& t) {
  return (t.pos1 == "名詞" && !isNumber(t)) || t.pos1 == "形状詞" || isLatin(t);
}
// Titles after a person's name stand apart (スズキ　サン); ちゃん and the like join.
inline bool isHonorific(const Token& t) {
  return t.surface == "さん" || t.surface == "様" || t.surface == "さま" || t.surface == "君" || t.surface == "くん" ||
         t.surface == "殿" || t.surface == "氏" || t.surface == "先生";
}
