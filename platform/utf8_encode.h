// platform/utf8_encode.h - one code point as UTF-8 bytes.
#pragma once

#include <string>

// Appends the UTF-8 bytes of point; a number past U+10FFFF is no character and adds nothing.
void appendUtf8(std::string& out, char32_t point);
