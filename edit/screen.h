// edit/screen.h - the editor drawn as rows of terminal text, and the bytes that turn one
// drawn screen into the next without clearing it.
#pragma once

#include <string>
#include <vector>

#include "edit/editor.h"

struct Frame {
  std::vector<std::string> rows;  // each row's bytes, drawn from its first column
  int cursorRow = 0;              // 0-based
  int cursorCol = 0;
};

// The screen of rows x cols for the editor as it stands; moves e.scrollTop so that the
// cursor's line is shown.
Frame composeFrame(Editor& e, int rows, int cols);
// The bytes that make the terminal show next when it shows old (all rows when old has
// another size), the cursor left on next's cursor.
std::string frameUpdate(const Frame& old, const Frame& next);

// The columns a UTF-8 text takes on a terminal (wide East Asian characters two).
int textWidth(const std::string& utf8);
// The first characters of a UTF-8 text that fit in cols columns.
std::string fitWidth(const std::string& utf8, int cols);
// Terminal rows one line of the page takes in a view.
int rowsPerLine(View view);
