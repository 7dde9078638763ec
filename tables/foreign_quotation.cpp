// tables/foreign_quotation.cpp - the letters inside a foreign quotation take no letter sign.
#include "tables/foreign_quotation.h"

#include <cstring>

#include "frame/run_state.h"
#include "platform/shift_jis.h"
#include "tables/byte_scan.h"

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

// Most lines hold no opening mark at all, not even as bytes, and are left as they are: a
// word of eight bytes at a time is tested for the lead byte with either second byte behind it.
bool holdsOpeningBytes(const char* line, std::size_t length) {
  using namespace byte_scan;
  std::size_t at = 0;
  for (; at + 9 <= length + 1; at += 8) {  // the NUL may be the byte behind the word
    const std::uint64_t next = load(line + at + 1);
    if ((bytesEqualTo(load(line + at), SignLead) & (bytesEqualTo(next, DoubleOpen) | bytesEqualTo(next, SingleOpen))) != 0) {
      return true;
    }
  }
  for (; at + 1 < length; ++at) {
    const auto second = static_cast<unsigned char>(line[at + 1]);
    if (static_cast<unsigned char>(line[at]) == SignLead && (second == DoubleOpen || second == SingleOpen)) return true;
  }
  return false;
}

}  // namespace

void halveQuotedLetters() {
  char* line = state.workLine;
  const std::size_t length = std::strlen(line);
  if (!holdsOpeningBytes(line, length)) return;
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
