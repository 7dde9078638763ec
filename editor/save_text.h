// editor/save_text.h - the browse letter V: pages of the BASE file saved as a notation text file.
#pragma once

#include <cstdint>

// Asks for a file name and writes page n (every page when n is 0) of state.brailleFile
// into it as rendered text lines behind page marker lines. Uses textFileName, textFile
// and state.render.text; leaves page and line at the last page of the file and the stream of
// brailleFile where it was.
void savePagesAsText(std::int32_t n);

// True when name is the file being edited, by device and inode, whatever the spelling.
bool isEditedFile(const char* name);
// Prints prompt, reads the typed name into textFileName and creates it as textFile for
// writing. Prints why and returns false when it cannot, or when it is the edited file.
bool openSaveFile(const char* prompt);
// Ends a save of page n (every page when 0): reports the saved file, or that it could
// not be written, closes textFile and puts brailleFile back at offset. Takes page and
// line as the counters of the walk just made.
void finishSaveFile(std::int32_t n, long offset);
