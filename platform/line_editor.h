// platform/line_editor.h - console lines through libedit on a terminal: editing keys,
// the history of earlier lines, a prompt. Lines go in and out as UTF-8 bytes.
#pragma once

#include <string>

// Link and NotAFile (a FIFO, a device): the history file is never opened and the run
// goes without it, as with Unreadable.
enum class HistoryState { Loaded, Missing, Unreadable, Link, NotAFile };

// Starts line editing when standard input and output are terminals and a UTF-8 locale
// can be had; false otherwise (the plain read stays). Loads the history from
// historyPath ("" for none); *history says how that went.
bool startLineEditor(const std::string& historyPath, HistoryState* history);
bool lineEditorOn();
// Reads one edited line, "\n" at its end, into line; false at the end of input or when a
// signal interrupted the read.
bool lineEditorRead(std::string& line);
// Text that stands in the edit buffer when the next read starts, as if typed.
void lineEditorPush(const std::string& utf8);
// The next read starts one step back in the history, as if ↑ had been pressed.
void lineEditorRecall();
// The prompt of the next reads ("" for none).
void lineEditorPrompt(const std::string& utf8);
// Adds a line to the history (no line end).
void lineEditorRemember(const std::string& utf8);
// Puts the last lines of the history in place of its file (platform/state_file: never
// through a link); false when it could not be written. Does nothing (true) when line
// editing is off or the history was already saved.
bool saveLineHistory();
// Puts the terminal back and frees the editor.
void stopLineEditor();
