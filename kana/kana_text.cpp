// kana/kana_text.cpp - UTF-8 characters, kana classes and morae.
#include "kana/kana_text.h"

namespace {

// Vowels of ァ (U+30A1) to ヶ (U+30F6), in code point order.
constexpr char KatakanaVowels[] =
    "aaiiuueeooaaiiuueeooaaiiuueeooaaii\0uueeooaiueoaaaiiiuuueeeoooaiueoaauuooaiueoaaieo\0uae";

}  // namespace


std::size_t countCharacters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0, n = 0; at < text.size(); at += n, ++count) decodeUtf8(text, at, n);
  return count;
}

bool isHiragana(char32_t c) { return (c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E; }
bool isKatakana(char32_t c) { return (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FE); }
bool isKanji(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x2FFFF) || c == 0x3005 || c == 0x3006;
}
bool isFullWidthDigit(char32_t c) { return c >= 0xFF10 && c <= 0xFF19; }
bool isFullWidthLetter(char32_t c) { return (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A); }
bool isSmallKana(char32_t c) {
  switch (c) {
    case U'ャ': case U'ュ': case U'ョ': case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ': case U'ヮ':
    case U'ゃ': case U'ゅ': case U'ょ': case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'ゎ':
      return true;
    default:
      return false;
  }
}

bool allCharacters(std::string_view text, bool (*test)(char32_t)) {
  if (text.empty()) return false;
  for (std::size_t at = 0, n = 0; at < text.size(); at += n) {
    if (!test(decodeUtf8(text, at, n))) return false;
  }
  return true;
}

bool hasKanji(std::string_view text) {
  for (std::size_t at = 0, n = 0; at < text.size(); at += n) {
    if (isKanji(decodeUtf8(text, at, n))) return true;
  }
  return false;
}

std::string toKatakana(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0, n = 0; at < text.size(); at += n) {
    const char32_t c = decodeUtf8(text, at, n);
    if (c >= 0x3041 && c <= 0x3096) appendUtf8(out, c + 0x60);
    else if (c == 0x309D || c == 0x309E) appendUtf8(out, c + 0x60);
    else out.append(text.substr(at, n));
  }
  return out;
}

std::size_t countMorae(std::string_view katakana) {
  std::size_t count = 0;
  for (std::size_t at = 0, n = 0; at < katakana.size(); at += n) {
    if (!isSmallKana(decodeUtf8(katakana, at, n))) ++count;
  }
  return count;
}

char vowelOf(char32_t c) {
  if (c < 0x30A1 || c > 0x30F6) return 0;
  return KatakanaVowels[c - 0x30A1];
}
