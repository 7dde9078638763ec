// frame/decimal.cpp - the leading decimal number of a text, with its overflow told.
#include "frame/decimal.h"

DecimalText scanDecimal(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  DecimalText number;
  number.begin = text;
  const bool negative = *text == '-';
  if (*text == '+' || *text == '-') ++text;
  // Accumulated towards the negative bound, which holds one more than the positive one.
  constexpr std::int64_t Lowest = std::numeric_limits<std::int64_t>::min();
  std::int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    const int digit = *text - '0';
    if (value < (Lowest + digit) / 10) {
      number.overflow = true;
      continue;  // the rest of the digits still belong to the text
    }
    value = value * 10 - digit;
  }
  number.end = text;
  if (number.end == number.begin + 1 && (*number.begin == '+' || *number.begin == '-')) {
    number.end = number.begin;  // a sign without digits is no number
  }
  if (!negative) {
    if (value == Lowest) number.overflow = true;
    value = number.overflow ? std::numeric_limits<std::int64_t>::max() : -value;
  } else if (number.overflow) {
    value = Lowest;
  }
  number.value = value;
  return number;
}
