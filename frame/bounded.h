// frame/bounded.h - the one way text is copied into a fixed buffer: cut at its end.
#pragma once

#include <cstddef>
#include <cstring>

// Copies src into dst[0..size-1] and NUL-terminates; a longer src is cut.
inline void copyBounded(char* dst, std::size_t size, const char* src) {
  if (size == 0) return;
  std::size_t length = std::strlen(src);
  if (length >= size) length = size - 1;
  std::memmove(dst, src, length);
  dst[length] = '\0';
}

template <std::size_t N>
void copyBounded(char (&dst)[N], const char* src) {
  copyBounded(dst, N, src);
}

// Appends src to the text in dst[0..size-1]; what does not fit is cut.
inline void appendBounded(char* dst, std::size_t size, const char* src) {
  const std::size_t used = std::strlen(dst);
  if (used < size) copyBounded(dst + used, size - used, src);
}

template <std::size_t N>
void appendBounded(char (&dst)[N], const char* src) {
  appendBounded(dst, N, src);
}

// Cuts text at its first "\n".
inline void cutAtLineEnd(char* text) {
  text[std::strcspn(text, "\n")] = '\0';
}
