// tables/foreign_quotation.cpp - the letters inside a foreign quotation take no letter sign.
#include "tables/foreign_quotation.h"

#include <cstring>

#include "frame/run_state.h"
#include "platform/shift_jis.h"

namespace {

// Shift-JIS: “ ” ‘ ’ are 0x81 0x67, 0x68, 0x65, 0x66; Ａ to Ｚ 0x82 0x60 to 0x79, ａ to ｚ 0x82 0x81 to 0x9A.
constexpr unsigned char SignLead = 0x81;
constexpr unsigned char DoubleOpen = 0x67, DoubleClose = 0x68, SingleOpen = 0x65, SingleClose = 0x66;
constexpr unsigned char LetterLead = 0x82;
constexpr unsigned char Comma = 0x43, FullStop = 0x44;        // ， ．
constexpr unsigned char At = 0x97;                             // ＠
constexpr unsigned char KagiOpen = 0x75, KagiClose = 0x76;     // 「 」

// Kana or kanji: hiragana (0x82 0x9F on), katakana (lead 0x83), kanji (lead 0x88 on) and
// half-width katakana.
bool isJapaneseAt(const char* at) {
  const auto byte = static_cast<unsigned char>(at[0]);
  if (byte >= 0xA1 && byte <= 0xDF) return true;
  if (!isLeadByte(byte) || at[1] == '\0') return false;
  const auto second = static_cast<unsigned char>(at[1]);
  return (byte == LetterLead && second >= 0x9F) || byte == 0x83 || byte >= 0x88;
}

// A “ that opens Japanese text is a カギ: the quotation up to its ” holds kana or kanji.
bool opensJapanese(const char* line, std::size_t from, std::size_t length) {
  for (std::size_t at = from; at < length;) {
    const auto byte = static_cast<unsigned char>(line[at]);
    if (byte == SignLead && at + 1 < length && static_cast<unsigned char>(line[at + 1]) == DoubleClose) return false;
    if (isJapaneseAt(line + at)) return true;
    at += isLeadByte(byte) && at + 1 < length ? 2 : 1;
  }
  return false;
}

char halfWidthLetter(unsigned char second) {
  if (second >= 0x60 && second <= 0x79) return static_cast<char>('A' + (second - 0x60));
  if (second >= 0x81 && second <= 0x9A) return static_cast<char>('a' + (second - 0x81));
  return '\0';
}

}  // namespace

void halveQuotedLetters(char (&line)[WorkLineSize]) {
  const std::size_t length = std::strlen(line);
  unsigned char closing = 0;  // the second byte of the mark that ends the quotation, 0 outside
  std::size_t kept = 0;
  for (std::size_t at = 0; at < length;) {
    const auto byte = static_cast<unsigned char>(line[at]);
    if (!isLeadByte(byte) || at + 1 == length) {
      line[kept++] = line[at++];
      continue;
    }
    const auto second = static_cast<unsigned char>(line[at + 1]);
    const char letter = byte == LetterLead && closing != 0 && closing != KagiClose ? halfWidthLetter(second) : '\0';
    if (letter != '\0') {
      line[kept++] = letter;
    } else if (byte == SignLead && closing == DoubleClose && (second == Comma || second == FullStop)) {
      // English punctuation: the comma is dot 2, the full stop the mark HAN2NUM.DAT writes 256
      if (second == Comma) {
        line[kept++] = '2';
        line[kept++] = '.';
      } else {
        line[kept++] = '>';
      }
    } else if (byte == SignLead && closing == DoubleClose && second == At) {
      line[kept++] = '4';  // the at sign of computer braille, dot 4
      line[kept++] = '.';
    } else if (byte == SignLead && closing == DoubleClose && second == SingleClose) {
      line[kept++] = '\'';  // the apostrophe, dot 3
    } else if (byte == SignLead && closing == 0 && second == DoubleOpen && opensJapanese(line, at + 2, length)) {
      line[kept++] = line[at];
      line[kept++] = static_cast<char>(KagiOpen);
      closing = KagiClose;  // its ” is written as 」
    } else if (byte == SignLead && closing == KagiClose && second == DoubleClose) {
      line[kept++] = line[at];
      line[kept++] = static_cast<char>(KagiClose);
      closing = 0;
    } else if (closing == KagiClose) {
      line[kept++] = line[at];
      line[kept++] = line[at + 1];
    } else {
      if (byte == SignLead && closing == 0 && (second == DoubleOpen || second == SingleOpen)) {
        closing = second == DoubleOpen ? DoubleClose : SingleClose;
      } else if (byte == SignLead && second == closing) {
        closing = 0;
      }
      line[kept++] = line[at];
      line[kept++] = line[at + 1];
    }
    at += 2;
  }
  line[kept] = '\0';
}
