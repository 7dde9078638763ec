// edit/find_keys.h - find, replace and blocks of cells in the full-screen editor.
#pragma once

#include "edit/editor.h"

// Binds Ctrl-F, Ctrl-N, Ctrl-P (find forward, again, backward), Ctrl-R (replace, asking at
// each match), Ctrl-B (the start of a block), Alt-C (copy the block), and makes Ctrl-K and
// Ctrl-U cut and paste the block when there is one; marks the matches on the page and the
// block in reverse video.
void bindFindKeys(Editor& editor);
