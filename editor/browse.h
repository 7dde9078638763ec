// editor/browse.h - browse mode: page numbers and the letters V, B, G, W and Z.
#pragma once

#include <cstdint>

// Handles the browse line in state.workLine: a page number shows that page, a letter
// selects a command, anything else shows the first page.
void browsePageCommand();
// Reads past count pages from the stream position of state.brailleFile; stops at the end.
void skipPages(std::int16_t count);
// Prints the page header and up to lineCount rendered lines from the stream position,
// then puts the stream back where it was.
void showPage(std::int16_t lineCount);
