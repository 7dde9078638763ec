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
    const char letter = byte == LetterLead && closing != 0 ? halfWidthLetter(second) : '\0';
    if (letter != '\0') {
      line[kept++] = letter;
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
