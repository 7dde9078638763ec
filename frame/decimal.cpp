// frame/decimal.cpp - leading decimal number of a text, signed 16-bit with wrap-around.
#include "frame/decimal.h"

std::int16_t readDecimal(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  std::uint16_t value = 0;  // unsigned, so that the wrap is defined
  for (; *text >= '0' && *text <= '9'; ++text) value = static_cast<std::uint16_t>(value * 10u + (*text - '0'));
  if (negative) value = static_cast<std::uint16_t>(0u - value);
  return static_cast<std::int16_t>(value);
}
