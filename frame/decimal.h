// frame/decimal.h - the one decimal reader for arguments, settings, files and commands.
#pragma once

#include <cstdint>

// Skips blanks and tabs, takes one optional "+" or "-", then digits up to the first
// non-digit; no digits give 0. The result wraps at 16 bits, as the counters do.
std::int16_t readDecimal(const char* text);
