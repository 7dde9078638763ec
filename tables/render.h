// tables/render.h - a code character back to its display text.
#pragma once

#include <cstddef>
#include <cstdint>

// Appends the display text of code to state.render.text (cut at 1023 bytes) and updates
// state.render.numberMode and state.render.letterMode; a newline byte adds nothing.
void renderCell(std::uint8_t code);
// The same for count codes in a row, as renderCell for each of them in turn, except that
// in number mode a thousands point (') followed by three digits among them keeps the mode.
void renderCells(const char* codes, std::size_t count);
// Every mode off, as at the start of each braille line: a line end ends them all.
void startRenderedLine();

class TextBuffer;

// The same, appending to text instead of state.render.text: for a caller that goes on
// with the text itself (substituteText).
void renderCellsInto(const char* codes, std::size_t count, TextBuffer& text);
// For code A to J: the full-width digit over text (room for 3 bytes); otherwise text stays.
void fullWidthDigit(std::uint8_t code, char* text);
// For code A to Z: the full-width capital over text (room for 3 bytes); otherwise text stays.
void fullWidthLetter(std::uint8_t code, char* text);
