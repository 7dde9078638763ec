// kana/reading.cpp - the braille kana of one token.
#include "kana/reading.h"

#include <vector>

#include "kana/kana_text.h"

namespace {

std::vector<char32_t> codePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t at = 0, n = 0; at < text.size(); at += n) out.push_back(decodeUtf8(text, at, n));
  return out;
}

bool isKatakanaWord(const std::string& surface) { return allCharacters(surface, isKatakana); }

bool isKanaWord(const std::string& surface) {
  return allCharacters(surface, [](char32_t c) { return isKatakana(c) || isHiragana(c); });
}

// Symbols, digits and letters pass as printed: the tables know them.
bool passesAsPrinted(const Token& token) {
  if (token.pos1 == "補助記号" || token.pos1 == "記号" || token.pos1 == "空白") return true;
  return allCharacters(token.surface, [](char32_t c) { return !isKanji(c) && !isHiragana(c) && !isKatakana(c); });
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
  const std::vector<char32_t> spelled = codePoints(kana);
  const std::vector<char32_t> heard = codePoints(pron);
  if (spelled.size() != heard.size()) return kana;
  std::string out;
  out.reserve(kana.size());
  for (std::size_t i = 0; i < spelled.size(); ++i) {
    char32_t c = spelled[i];
    if (c == U'ウ' && heard[i] == U'ー' && i > 0) {
      const char before = vowelOf(spelled[i - 1]);
      if (before == 'u' || before == 'o') c = U'ー';
    } else if (c == U'ハ' && heard[i] == U'ワ') {
      c = U'ワ';
    } else if (c == U'ヘ' && heard[i] == U'エ') {
      c = U'エ';
    }
    appendUtf8(out, c);
  }
  return out;
}

void readToken(Token& token) {
  if (token.forced) {
    token.braille = token.kana;
    return;
  }
  if (passesAsPrinted(token)) {
    token.braille = token.surface;
  } else if (isKatakanaWord(token.surface)) {
    token.braille = token.surface;  // loanwords and names keep their print spelling
  } else if (token.known && !token.kana.empty()) {
    token.braille = token.goshu == "外" ? token.kana : alignReading(token.kana, token.pron);
  } else if (isKanaWord(token.surface)) {
    token.braille = toKatakana(token.surface);
  } else {
    token.braille = token.surface;  // kept, so that the conversion's report counts the kanji
    token.reason = "unknown";
  }
}
