// frame/decimal.h - the one decimal reader for arguments, settings, files and commands.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

// The leading decimal number of a text: blanks and tabs skipped, one optional "+" or "-",
// then digits up to the first non-digit; no digits give 0.
struct DecimalText {
  std::int64_t value = 0;  // the number; past 64 bits held at the nearest bound
  bool overflow = false;   // the digits name a number beyond 64 bits
  const char* begin = "";  // the number as typed, its sign and digits: begin to end
  const char* end = "";

  std::string typed() const { return std::string(begin, end); }
  // The number when it fits T: a number that does not is never taken as another one.
  template <typename T>
  std::optional<T> as() const {
    if (overflow || value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(value);
  }
};

DecimalText scanDecimal(const char* text);

// The leading decimal number of text as a T; nothing when it lies outside T's range.
template <typename T>
std::optional<T> readDecimal(const char* text) {
  return scanDecimal(text).as<T>();
}
