// editor/browse.h - browse mode: page numbers and the letters V, B, G, W and Z.
#pragma once

#include <cstdint>

// Handles a browse line as typed: a page number shows that page, a letter selects a
// command, anything else shows the first page. Sets page, line and cell for the page
// shown (or the end, for W and Z); W sets inputMode to 1.
void browsePageCommand(const char* line);
// Shows page number of state.brailleFile as a typed page number does: 0 shows the first
// page, any other number skips number - 1 pages (a count below 0 reads to the end).
void showPageNumber(std::int32_t number);
// Reads past count pages (count * linesPerPage line reads) from the stream position of
// state.brailleFile; stops at the end of the file.
void skipPages(std::int32_t count);
// Prints the page header and up to lineCount rendered lines from the stream position of
// state.brailleFile (on the dot view each after its line of braille patterns), then puts
// the stream back there. Sets page, line and cell for that place; every line starts with
// the rendering modes off.
void showPage(std::int16_t lineCount);

// Renders the first length bytes of text, a line read from the file, into
// state.render.text, from the rendering modes off, and passes the text through the
// display table.
void renderFileLine(const char* text, int length);
// The same for one piece of a line longer than a read; a piece that goes on from the one
// before keeps its modes.
void renderFilePiece(const char* text, int length, bool opensLine);
// Counts one more line of a walk through the file in state.place.page and state.place.line.
void countPageLine();
// The piece of length bytes just read from the braille file is the last of its line (it
// ends in a line end, or the file ends behind it): a line longer than a read counts once.
bool pieceEndsLine(const char* text, int length);
