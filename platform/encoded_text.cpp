// platform/encoded_text.cpp - Shift-JIS text written into a text file as Shift-JIS or UTF-8.
#include "platform/encoded_text.h"

#include <string>

#include "platform/shift_jis.h"

bool writeEncodedText(TextStream& stream, const char* shiftJis, std::size_t size, bool utf8) {
  if (!utf8) return stream.write(shiftJis, size);
  std::string text;
  appendShiftJisAsUtf8(shiftJis, size, true, text);
  return stream.write(text.data(), text.size());
}
