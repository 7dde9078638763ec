// kana/reading.cpp - the braille kana of one token.
#include "kana/reading.h"

#include "kana/kana_text.h"
#include "kana/word_class.h"

namespace {

// What kinds of character a surface is made of, in one pass.
struct Makeup {
  bool empty = true;
  bool allKatakana = true;
  bool allKana = true;       // hiragana and katakana
  bool noKanaOrKanji = true; // digits, letters, signs: the tables know them
};

Makeup makeupOf(const std::string& surface) {
  Makeup m;
  for (std::size_t at = 0, n = 0; at < surface.size(); at += n) {
    const char32_t c = decodeUtf8(surface, at, n);
    const bool katakana = isKatakana(c), hiragana = !katakana && isHiragana(c);
    m.empty = false;
    m.allKatakana = m.allKatakana && katakana;
    m.allKana = m.allKana && (katakana || hiragana);
    m.noKanaOrKanji = m.noKanaOrKanji && !katakana && !hiragana && !isKanji(c);
  }
  return m;
}

bool isSymbolToken(const Token& token) {
  if (token.cls & ClassDone) return (token.cls & (ClassSymbol | ClassSpace)) != 0 && !(token.cls & ClassLatin);
  return token.pos1 == "補助記号" || token.pos1 == "記号" || token.pos1 == "空白";
}

// Voiced kana of the カ サ タ ハ rows and ヴ, and their voiceless forms, by code point.
char32_t voiceless(char32_t c) {
  if (c >= U'ガ' && c <= U'ヂ' && (c - U'ガ') % 2 == 0) return c - 1;
  if (c == U'ヅ' || c == U'デ' || c == U'ド') return c - 1;
  if (c >= U'バ' && c <= U'ボ' && (c - U'バ') % 3 == 0) return c - 1;
  if (c >= U'パ' && c <= U'ポ' && (c - U'パ') % 3 == 0) return c - 2;
  return c;
}

}  // namespace

std::string unvoiceFirst(const std::string& reading) {
  if (reading.empty()) return reading;
  std::size_t n = 0;
  const char32_t first = decodeUtf8(reading, 0, n);
  std::string out;
  appendUtf8(out, voiceless(first));
  return out + reading.substr(n);
}

std::string alignReading(const std::string& kana, const std::string& pron) {
  if (kana == pron) return kana;  // most words: nothing heard differs from the spelling
  if (countCharacters(kana) != countCharacters(pron)) return kana;
  std::string out;
  out.reserve(kana.size());
  char32_t before = 0;
  for (std::size_t at = 0, from = 0, n = 0, m = 0; at < kana.size(); at += n, from += m) {
    const char32_t spelled = decodeUtf8(kana, at, n);
    const char32_t heard = decodeUtf8(pron, from, m);
    char32_t c = spelled;
    if (c == U'ウ' && heard == U'ー' && before != 0) {
      const char vowel = vowelOf(before);
      if (vowel == 'u' || vowel == 'o') c = U'ー';
    } else if (c == U'ハ' && heard == U'ワ') {
      c = U'ワ';
    } else if (c == U'ヘ' && heard == U'エ') {
      c = U'エ';
    }
    appendUtf8(out, c);
    before = spelled;
  }
  return out;
}

void readToken(Token& token) {
  if (token.forced) {
    token.braille = token.kana;
    return;
  }
  const Makeup makeup = makeupOf(token.surface);
  if (isSymbolToken(token) || (!makeup.empty && makeup.noKanaOrKanji)) {
    token.braille = token.surface;
  } else if (!makeup.empty && makeup.allKatakana) {
    token.braille = token.surface;  // loanwords and names keep their print spelling
  } else if (token.known && !token.kana.empty()) {
    token.braille = token.goshu == "外" ? token.kana : alignReading(token.kana, token.pron);
  } else if (!makeup.empty && makeup.allKana) {
    token.braille = toKatakana(token.surface);
  } else {
    token.braille = token.surface;  // kept, so that the conversion's report counts the kanji
    token.reason = "unknown";
  }
}
