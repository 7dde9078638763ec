// tests/support/sjis.cpp - conversions for test texts.
#include "support/sjis.h"

#include "platform/shift_jis.h"

std::string sjis(const std::string& utf8Text) {
  std::string out;
  appendUtf8AsShiftJis(utf8Text.data(), utf8Text.size(), true, out);
  return out;
}

std::string utf8(const std::string& shiftJis) {
  std::string out;
  appendShiftJisAsUtf8(shiftJis.data(), shiftJis.size(), true, out);
  return out;
}

std::string crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
