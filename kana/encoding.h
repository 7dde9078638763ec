// kana/encoding.h - text in UTF-8, Shift-JIS (CP932) or EUC-JP in, Shift-JIS out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A byte that forms no character: its 1-based character column within its line.
struct BadByte {
  std::size_t column = 0;
  unsigned char byte = 0;
};

// True when text is UTF-8 throughout.
bool isValidUtf8(std::string_view text);

// Appends the UTF-8 form of one line; bytes that form no character are left out and
// listed in bad.
void decodeUtf8Line(std::string_view line, std::string& out, std::vector<BadByte>& bad);
void decodeShiftJisLine(std::string_view line, std::string& out, std::vector<BadByte>& bad);
void decodeEucJpLine(std::string_view line, std::string& out, std::vector<BadByte>& bad);

// True when text is EUC-JP throughout: ASCII, two bytes 0xA1 to 0xFE, 0x8E and a
// half-width katakana byte, or 0x8F and two bytes (JIS X 0212).
bool isValidEucJp(std::string_view text);

// The Shift-JIS (CP932) bytes of UTF-8 text; a character Shift-JIS lacks becomes 〓,
// which no table holds, so that the conversion's report counts it.
std::string toShiftJis(std::string_view utf8);
