// kana/widen.cpp - print text made safe for the Notation: nothing half-width is left.
#include "kana/widen.h"

#include "kana/kana_text.h"

namespace {

// Full-width forms of U+FF61 to U+FF9F in order.
constexpr char32_t HalfWidthKana[] = {
    U'。', U'「', U'」', U'、', U'・', U'ヲ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ャ', U'ュ', U'ョ', U'ッ',
    U'ー', U'ア', U'イ', U'ウ', U'エ', U'オ', U'カ', U'キ', U'ク', U'ケ', U'コ', U'サ', U'シ', U'ス', U'セ',
    U'ソ', U'タ', U'チ', U'ツ', U'テ', U'ト', U'ナ', U'ニ', U'ヌ', U'ネ', U'ノ', U'ハ', U'ヒ', U'フ', U'ヘ',
    U'ホ', U'マ', U'ミ', U'ム', U'メ', U'モ', U'ヤ', U'ユ', U'ヨ', U'ラ', U'リ', U'ル', U'レ', U'ロ', U'ワ',
    U'ン', U'゛', U'゜'};

bool isHaRow(char32_t c) { return c >= U'ハ' && c <= U'ホ' && (c - U'ハ') % 3 == 0; }

// The kana with ﾞ (voiced) or ﾟ (semi-voiced) joined, or 0 when it takes none.
char32_t joinMark(char32_t kana, char32_t mark) {
  if (mark == 0xFF9F) return isHaRow(kana) ? kana + 2 : 0;
  if (isHaRow(kana)) return kana + 1;
  if (kana >= U'カ' && kana <= U'チ' && (kana - U'カ') % 2 == 0) return kana + 1;
  if (kana == U'ツ' || kana == U'テ' || kana == U'ト') return kana + 1;
  return kana == U'ウ' ? U'ヴ' : 0;
}

}  // namespace

std::string widenText(std::string_view utf8, std::vector<std::size_t>* from) {
  std::string out;
  out.reserve(utf8.size() * 3);
  if (from != nullptr) from->clear();
  std::size_t last = 0;  // where the character before began
  for (std::size_t at = 0, n = 0; at < utf8.size(); at += n) {
    const char32_t c = decodeUtf8(utf8, at, n);
    if (from != nullptr) from->resize(out.size(), last);  // the bytes the character before wrote
    last = at;
    if (c == ' ' || c == '\t') {
      appendUtf8(out, FullWidthBlank);
    } else if (c < 0x20 || c == 0x7F) {
      continue;
    } else if (c < 0x7F) {
      appendUtf8(out, c + 0xFEE0);
    } else if (c >= 0xFF61 && c <= 0xFF9F) {
      const char32_t wide = HalfWidthKana[c - 0xFF61];
      std::size_t m = 0;
      const char32_t next = at + n < utf8.size() ? decodeUtf8(utf8, at + n, m) : 0;
      const char32_t joined = next == 0xFF9E || next == 0xFF9F ? joinMark(wide, next) : 0;
      if (joined != 0) {
        appendUtf8(out, joined);
        n += m;
      } else {
        appendUtf8(out, wide);
      }
    } else {
      out.append(utf8.substr(at, n));
    }
  }
  if (from != nullptr) {
    from->resize(out.size(), last);
    from->push_back(utf8.size());
  }
  return out;
}
