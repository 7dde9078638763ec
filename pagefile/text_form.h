// pagefile/text_form.h - how BASE pages stand in a notation text file written from them.
#pragma once

constexpr char PageMarkerFormat[] = "$P%d\n";  // before the first line of each page, 1-based
constexpr char LineEndMark[] = "\x81\xAB\n";   // "↓" in Shift-JIS behind every line, then the line end
