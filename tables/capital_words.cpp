// tables/capital_words.cpp - half-width capitals written as one word take one sign for it.
#include "tables/capital_words.h"

#include <cstring>

#include "frame/run_state.h"
#include "platform/shift_jis.h"

namespace {

constexpr char WordMarker = '^';

bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

bool markCapitalWords(char (&line)[WorkLineSize]) {
  std::size_t length = std::strlen(line);
  bool cut = false;
  for (std::size_t at = 0; at < length;) {
    if (isLeadByte(static_cast<unsigned char>(line[at])) && at + 1 < length) {
      at += 2;
      continue;
    }
    std::size_t end = at;
    while (end < length && isCapital(line[end])) ++end;
    if (end - at < 2) {
      at = end > at ? end : at + 1;
      continue;
    }
    for (std::size_t i = at; i < end; ++i) line[i] = static_cast<char>(line[i] - 'A' + 'a');
    if (length == WorkLineSize - 1) {  // no room for the marker: the last byte goes
      cut = true;
      --length;
      if (end > length) end = length;
    }
    std::memmove(line + at + 1, line + at, length - at);
    line[at] = WordMarker;
    line[++length] = '\0';
    at = end + 1;
  }
  return cut;
}
