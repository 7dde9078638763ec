// tables/substitute.h - rendered text into its final written form through ZEN2ZEN.DAT.
#pragma once

// Applies state.zen2zen to state.render.text in place, then deletes every half-width blank.
void substituteLine();

class TextBuffer;

// The same from text (rendered as renderCellsInto gives it) into out.
void substituteText(TextBuffer& text, TextBuffer& out);
