// platform/utf8_to_sjis.cpp - UTF-8 to CP932 through iconv, with the folds CP932 needs.
#include "platform/utf8_to_sjis.h"

#include <iconv.h>

#include <cstdio>

#include "platform/iconv_chunks.h"

namespace {

// The plain letter of each Latin letter with a mark, by code point; "." where there is none.
// Built from the Unicode names "LATIN ... LETTER X WITH ...", leaving out what CP932 has.
constexpr char LatinFrom00C0[] =
    "AAAAAA.CEEEEIIII.NOOOOO.OUUUUY.."  // U+00C0
    "aaaaaa.ceeeeiiii.nooooo.ouuuuy.y"  // U+00E0
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg"  // U+0100
    "GgGgHhHhIiIiIiIiI...JjKk.LlLlLlL"  // U+0120
    "lLlNnNnNn...OoOoOo..RrRrRrSsSsSs"  // U+0140
    "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz."  // U+0160
    "bBBb...Cc.DDd....FfG...IKkl..NnO"  // U+0180
    "Oo..Pp.....tTtTUu.VYyZz........."  // U+01A0
    ".....D..L..N.AaIiOoUuUuUuUuUu.Aa"  // U+01C0
    "Aa..GgGgKkOoOo..j.D.Gg..NnAa..Oo"  // U+01E0
    "AaAaEeEeIiIiOoOoRrRrUuUuSsTt..Hh"  // U+0200
    "Nd..ZzAaEeOoOoOoOoYylnt...ACcLTs"  // U+0220
    "z..B..EeJj.qRrYy...b.cdd........"  // U+0240
    ;
constexpr char LatinFrom1E00[] =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFf"  // U+1E00
    "GgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"  // U+1E20
    "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRr"  // U+1E40
    "SsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"  // U+1E60
    "WwWwWwWwWwXxXxYyZzZzZzhtwya....."  // U+1E80
    "AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"  // U+1EA0
    "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOo"  // U+1EC0
    "OoOoUuUuUuUuUuUuUuYyYyYyYy....Yy"  // U+1EE0
    ;

char foldLatin(char32_t c) {
  char letter = '.';
  if (c >= 0xC0 && c < 0xC0 + sizeof LatinFrom00C0 - 1) letter = LatinFrom00C0[c - 0xC0];
  if (c >= 0x1E00 && c < 0x1E00 + sizeof LatinFrom1E00 - 1) letter = LatinFrom1E00[c - 0x1E00];
  return letter == '.' ? '\0' : letter;
}

char32_t decode(const unsigned char* p, int length) {
  if (length == 1) return p[0];
  char32_t c = p[0] & (0x7F >> length);
  for (int i = 1; i < length; ++i) c = (c << 6) | (p[i] & 0x3F);
  return c;
}

class Cp932Encoder {
 public:
  Cp932Encoder() : cd_(iconv_open("CP932", "UTF-8")) {}
  ~Cp932Encoder() {
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts valid UTF-8; returns the bytes before the first character CP932 lacks
  // (all of them when there is none).
  std::size_t run(const char* data, std::size_t size, std::string& out) {
    char* in = const_cast<char*>(data);
    std::size_t inLeft = size;
    if (appendIconv(cd_, in, inLeft, out) != 0) iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    return size - inLeft;
  }

 private:
  iconv_t cd_;
};

// A run of valid UTF-8: what CP932 has through iconv, the rest folded or dropped.
void convertValidRun(const char* data, std::size_t size, std::string& out, Utf8Conversion& result) {
  static Cp932Encoder encoder;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  std::size_t pos = 0;
  while (pos < size) {
    pos += encoder.ok() ? encoder.run(data + pos, size - pos, out) : 0;
    if (pos >= size) break;
    const int length = utf8SequenceLength(bytes + pos, size - pos);
    const char32_t c = decode(bytes + pos, length);
    const std::string folded = foldForCp932(c);
    if (folded.empty()) {
      result.dropped += c;
    } else {
      out += folded;
      ++result.foldedCount;
    }
    pos += static_cast<std::size_t>(length);
  }
}

// A broken sequence counts once: its lead byte with the continuation bytes that still fit.
std::size_t invalidSequenceLength(const unsigned char* data, std::size_t size) {
  std::size_t length = 1;
  while (length < size && length < 4 && utf8SequenceLength(data, length + 1) == -1) ++length;
  return length;
}

}  // namespace

int utf8SequenceLength(const unsigned char* data, std::size_t size) {
  const unsigned char b = data[0];
  if (b < 0x80) return 1;
  int length = 0;
  unsigned char low = 0x80;  // the second byte's range rules out overlongs and surrogates
  unsigned char high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) >= size) return -1;
    const unsigned char next = data[i];
    if (i == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF)) return 0;
  }
  return length;
}

std::string foldForCp932(char32_t c) {
  switch (c) {
    case U'\u3094': return "\x83\x94";  // ゔ -> ヴ
    case U'\u3095': return "\x83\x95";  // ゕ -> ヵ
    case U'\u3096': return "\x83\x96";  // ゖ -> ヶ
    default: break;
  }
  const char letter = foldLatin(c);
  return letter == '\0' ? std::string() : std::string(1, letter);
}

Utf8Conversion appendUtf8AsCp932(const char* data, std::size_t size, bool final, std::string& out) {
  Utf8Conversion result;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  std::size_t runStart = 0;
  std::size_t pos = 0;
  while (pos < size) {
    const int length = utf8SequenceLength(bytes + pos, size - pos);
    if (length > 0) {
      pos += static_cast<std::size_t>(length);
      continue;
    }
    convertValidRun(data + runStart, pos - runStart, out, result);
    if (length < 0 && !final) {
      result.keptBack = size - pos;
      return result;
    }
    ++result.invalidCount;
    pos += invalidSequenceLength(bytes + pos, size - pos);
    runStart = pos;
  }
  convertValidRun(data + runStart, pos - runStart, out, result);
  return result;
}

std::string describeCodePoints(const std::u32string& chars, std::size_t limit) {
  std::string text;
  for (std::size_t i = 0; i < chars.size() && i < limit; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%sU+%04X", i == 0 ? "" : " ", static_cast<unsigned>(chars[i]));
    text += name;
  }
  if (chars.size() > limit) text += " ...";
  return text;
}
