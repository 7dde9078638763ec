// kana/widen.h - print text made safe for the Notation: nothing half-width is left.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Half-width ASCII becomes full-width (1→１, a→ａ, ;→；, /→／, *→＊, $→＄), since those
// bytes are Notation syntax; a blank or tab becomes U+3000; other control characters go.
// Half-width katakana become full-width, a following ﾞ or ﾟ joined to the kana.
// When from is given, from[i] is the offset in utf8 of the character that gave byte i of
// the result, and from[size] is utf8's size.
std::string widenText(std::string_view utf8, std::vector<std::size_t>* from = nullptr);
