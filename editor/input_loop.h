// editor/input_loop.h - the editor's console loop.
#pragma once

// Reads console lines until ";", command 99 or the end of input: commands, browse lines
// and cells; then closes the last line, writes the page count (input mode) and LOG.DAT.
// Writes typed cells at the stream position of state.brailleFile and moves state.place.page,
// line and cell along; each typed line goes through translateLine and the cell table
// as a value of its own. On the dot view the echo of each braille line, held in
// heldEcho until the line ends, follows a line of its cells' braille patterns.
void runEditorLoop();
