// editor/six_key_entry.h - input-mode console lines typed as six-key braille chords.
#pragma once

// True when CONFIG.DAT turned six-key entry on (state.settings.sixKeyEntry) and standard input
// and output are both terminals.
bool sixKeyEntryOn();

// Reads one input-mode line into buf (at most limit-1 bytes) from chords in raw mode
// (kept on after Enter, for the next line; left for any other end),
// showing the cells built so far (kana through state.cellTable, braille patterns on the
// dot view). Enter gives the Notation of the cells with "\n" ("124.15.0.\n"), Backspace
// removes the last cell, Esc alone drops them; any other text key hands the line over to
// the ordinary console line, starting with the cells' Notation and that key. False at
// the end of input (Ctrl-D on an empty line, a closed terminal, a handled signal). Uses
// state.settings.chordWindow when the terminal reports no key releases.
bool readSixKeyLine(char* buf, int limit);
