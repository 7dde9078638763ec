// kana/kana_text.h - UTF-8 characters, kana classes and morae.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/utf8_encode.h"  // appendUtf8

constexpr char32_t FullWidthBlank = 0x3000;
constexpr char FullWidthBlankUtf8[] = "\xE3\x80\x80";

// The code point that begins at text[at], and its length in bytes through length; an
// invalid sequence reads as U+FFFD of one byte. Inline: every rule walks text with it.
inline char32_t decodeUtf8(std::string_view text, std::size_t at, std::size_t& length) {
  constexpr char32_t Invalid = 0xFFFD;
  const auto lead = static_cast<unsigned char>(text[at]);
  length = 1;
  if (lead < 0x80) return lead;
  const std::size_t n = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (n == 0 || at + n > text.size()) return Invalid;
  char32_t c = lead & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return Invalid;
    c = (c << 6) | (next & 0x3F);
  }
  const bool overlong = (n == 3 && c < 0x800) || (n == 4 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return Invalid;
  length = n;
  return c;
}
// Number of code points.
std::size_t countCharacters(std::string_view text);

bool isHiragana(char32_t c);
bool isKatakana(char32_t c);          // ァ-ヺ and ー ヽ ヾ
bool isKanji(char32_t c);             // CJK ideographs, 々 and 〆
bool isFullWidthDigit(char32_t c);    // ０-９
bool isFullWidthLetter(char32_t c);   // Ａ-Ｚ ａ-ｚ
bool isSmallKana(char32_t c);         // ャュョァィゥェォヮ: no mora of their own

// True when every character of text satisfies the test (false for empty text).
bool allCharacters(std::string_view text, bool (*test)(char32_t));
bool hasKanji(std::string_view text);
// Hiragana to katakana; everything else unchanged.
std::string toKatakana(std::string_view text);
// Morae of a katakana reading: every character but the small kana.
std::size_t countMorae(std::string_view katakana);
// The vowel (a i u e o) a katakana character ends in, or 0 (ン ッ ー and others).
char vowelOf(char32_t katakana);
