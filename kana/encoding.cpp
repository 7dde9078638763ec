// kana/encoding.cpp - text in UTF-8 or Shift-JIS (CP932) in, Shift-JIS out, through iconv.
#include "kana/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

#include "kana/kana_text.h"

namespace {

constexpr char GetaMark[] = "\x81\xAC";  // 〓 in Shift-JIS

bool isShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// One iconv descriptor per direction for the whole run.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts one character's bytes; false when it has no form in the other encoding.
  bool convert(std::string_view in, std::string& out) {
    if (!ok()) return false;
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char buffer[16];
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) return false;
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    return true;
  }

 private:
  iconv_t cd_;
};

Converter& fromShiftJis() {
  static Converter converter("UTF-8", "CP932");
  return converter;
}

Converter& fromEucJp() {
  static Converter converter("UTF-8", "EUC-JP");
  return converter;
}

bool inRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// The length of the EUC-JP character at text[at], 0 when its bytes form none.
std::size_t eucJpLength(std::string_view text, std::size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  const auto byte = [&](std::size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0; };
  if (c < 0x80) return 1;
  if (c == 0x8E) return inRange(byte(1), 0xA1, 0xDF) ? 2 : 0;
  if (c == 0x8F) return inRange(byte(1), 0xA1, 0xFE) && inRange(byte(2), 0xA1, 0xFE) ? 3 : 0;
  return inRange(c, 0xA1, 0xFE) && inRange(byte(1), 0xA1, 0xFE) ? 2 : 0;
}

Converter& toShiftJisConverter() {
  static Converter converter("CP932", "UTF-8");
  return converter;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  for (std::size_t at = 0, n = 0; at < text.size(); at += n) {
    if (decodeUtf8(text, at, n) == 0xFFFD && !(n == 3 && text.compare(at, 3, "\xEF\xBF\xBD") == 0)) return false;
  }
  return true;
}

void decodeUtf8Line(std::string_view line, std::string& out, std::vector<BadByte>& bad) {
  if (isValidUtf8(line)) {
    out.append(line);
    return;
  }
  std::size_t column = 1;
  for (std::size_t at = 0, n = 0; at < line.size(); at += n, ++column) {
    const char32_t c = decodeUtf8(line, at, n);
    if (c == 0xFFFD && !(n == 3 && line.compare(at, 3, "\xEF\xBF\xBD") == 0)) {
      bad.push_back({column, static_cast<unsigned char>(line[at])});
      --column;  // a skipped byte takes no column
      continue;
    }
    out.append(line.substr(at, n));
  }
}

void decodeShiftJisLine(std::string_view line, std::string& out, std::vector<BadByte>& bad) {
  std::size_t column = 1;
  for (std::size_t at = 0; at < line.size();) {
    const auto c = static_cast<unsigned char>(line[at]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++at;
      ++column;
      continue;
    }
    const std::size_t n = isShiftJisLead(c) && at + 1 < line.size() ? 2 : 1;
    if (fromShiftJis().convert(line.substr(at, n), out)) {
      at += n;
      ++column;
    } else {
      bad.push_back({column, c});
      ++at;  // only the bad byte: what follows may be a character of its own
    }
  }
}

bool isValidEucJp(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = eucJpLength(text, at);
    if (n == 0) return false;
    at += n;
  }
  return true;
}

void decodeEucJpLine(std::string_view line, std::string& out, std::vector<BadByte>& bad) {
  std::size_t column = 1;
  for (std::size_t at = 0; at < line.size();) {
    const auto c = static_cast<unsigned char>(line[at]);
    const std::size_t n = eucJpLength(line, at);
    if (n == 1) {
      out += static_cast<char>(c);
    } else if (n == 0 || !fromEucJp().convert(line.substr(at, n), out)) {
      bad.push_back({column, c});
      ++at;  // only the bad byte: what follows may be a character of its own
      continue;
    }
    at += n;
    ++column;
  }
}

std::string toShiftJis(std::string_view utf8) {
  // Shift-JIS bytes by code point, found through iconv once each: 0 not yet asked,
  // 0xFFFF none (written as the geta mark), else the one or two bytes.
  static std::vector<std::uint16_t> known(0x10000, 0);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0, n = 0; at < utf8.size(); at += n) {
    const auto c = static_cast<unsigned char>(utf8[at]);
    const char32_t code = decodeUtf8(utf8, at, n);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    std::uint16_t& bytes = code < 0x10000 ? known[code] : known[0];
    if (code >= 0x10000 || bytes == 0) {
      std::string one;
      const bool ok = toShiftJisConverter().convert(utf8.substr(at, n), one) && !one.empty() && one.size() <= 2;
      if (code >= 0x10000) {
        out += ok ? one : GetaMark;
        continue;
      }
      bytes = !ok ? 0xFFFF : one.size() == 1 ? static_cast<unsigned char>(one[0]) | 0x8000
                                               : static_cast<std::uint16_t>(static_cast<unsigned char>(one[0]) << 8 |
                                                                            static_cast<unsigned char>(one[1]));
    }
    if (bytes == 0xFFFF) {
      out += GetaMark;
    } else if ((bytes >> 8) == 0x80) {
      out += static_cast<char>(bytes & 0xFF);  // one byte: half-width katakana
    } else {
      out += static_cast<char>(bytes >> 8);
      out += static_cast<char>(bytes & 0xFF);
    }
  }
  return out;
}
