// tables/dot_view.h - braille cells shown as Unicode braille patterns on a UTF-8 console.
#pragma once

#include <cstddef>
#include <string>

// True when the console is UTF-8 and CONFIG.DAT asked for the dot view (state.settings.dotView).
bool dotViewOn();
// One UTF-8 braille pattern per code byte, U+2800 plus the dot bits (dot 1 = 0x01 to
// dot 6 = 0x20) of the code's entry in state.cellTable. Parses the table again first
// when its stream changed.
std::string dotPatterns(const char* codes, std::size_t count);
// Writes the patterns of the codes and a line end to the console, as raw UTF-8 after the
// text printed before them.
void printDotLine(const char* codes, std::size_t count);
