// platform/encoded_text.h - Shift-JIS text written into a text file as Shift-JIS or UTF-8.
#pragma once

#include <cstddef>

#include "platform/text_stream.h"

// Writes size bytes of Shift-JIS text, converted to UTF-8 when utf8 is set; "\n" is the
// stream's line end either way. False once the stream is in error.
bool writeEncodedText(TextStream& stream, const char* shiftJis, std::size_t size, bool utf8);
