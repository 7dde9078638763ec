// platform/console.h - the console: one bounded line of standard input, text to standard output.
//
// Texts are Shift-JIS. On a UTF-8 console the output is converted to UTF-8 and the input
// to Shift-JIS before any limit applies; files and file names are never converted.
#pragma once

#include <string>

#include "platform/text_line_reader.h"

enum class ConsoleEncoding { ShiftJis, Utf8 };

// Picks the encoding: TACTIKO_CONSOLE=utf8 or sjis, else UTF-8 when standard input and
// output are terminals and the locale's codeset is UTF-8.
void initConsole();
void setConsoleEncoding(ConsoleEncoding encoding);
ConsoleEncoding consoleEncoding();

// Reads at most limit-1 bytes of one input line, "\n" included when it fits; escape
// sequences, control characters but TAB, and DEL are removed first. A longer line comes
// in pieces that end behind a blank or "." (or else a whole character), never inside a
// character or a dot group. False at the end of input.
bool consoleReadLine(char* buf, int limit);
// Reads the answer to a prompt as consoleReadLine does, but Ctrl-C (SIGINT, once the end
// signals are caught) cancels the prompt instead of ending the run: then false, buf
// empty, *cancelled set, and the console reads on as before.
bool consoleReadAnswer(char* buf, int limit, bool* cancelled);
// True when the piece last read ends before its line does: the rest follows.
bool consoleLineGoesOn();
// Reads past the rest of a line of which a piece was read.
void consoleSkipLineRest();

// What the UTF-8 conversion of console input dropped since the last call (characters
// Shift-JIS lacks that no fold covers, invalid sequences); starts again from nothing.
TextLineLoss takeConsoleLoss();
// A console line of which typed, bytes as the terminal sent them, was already typed
// elsewhere (by a key reader that handed the line over): they are echoed and read as
// the start of the line, before what standard input brings.
bool consoleReadLineTyped(const std::string& typed, char* buf, int limit);
// As consoleReadLine, the edited line starting with the last line of the history (as ↑
// would bring it); only with line editing on.
bool consoleReadLineRecalled(char* buf, int limit);
// True when lines are read through line editing (and so have a history).
bool consoleLineEditing();
// True when a line or a piece of one has been read but not yet delivered.
bool consoleHasBufferedInput();
// Line editing and a history of earlier lines when standard input and output are UTF-8
// terminals (libedit); the lines still arrive as typed lines do, after the conversion.
// The history lives in the user's state directory and is written at exit too. Link and
// NotAFile (a FIFO, a device): the history file was left alone, never opened, and the
// run goes on without a history, as with Unusable.
enum class ConsoleHistory { NoEditing, Kept, Unusable, Link, NotAFile };
ConsoleHistory consoleStartLineEditing();
// The history file line editing uses; "" before it starts or without a state directory.
const std::string& consoleHistoryPath();
// Writes the history now; false when it could not be written.
bool saveConsoleHistory();
// The prompt (Shift-JIS) shown before the next lines are edited; "" for none. Only line
// editing shows it: a pipe never sees one.
void consoleSetPrompt(const char* text);
// The prompt in force (Shift-JIS), for a key reader that draws its own line.
const char* consolePrompt();
// Adds a line (Shift-JIS, no line end) read some other way to the history.
void consoleRememberLine(const char* line);

void consoleWrite(const char* data, std::size_t size);
void consolePrint(const char* text);
// printf-style output of at most 2047 formatted bytes.
void consoleFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes UTF-8 text as it is, for characters Shift-JIS lacks (braille patterns); only
// meant for a UTF-8 console.
void consoleWriteUtf8(const std::string& utf8);
// Writes bytes to standard output as they are, after what was printed before; false when
// they could not all be written (a tool whose output is its result says so).
bool consoleWriteBytes(const std::string& bytes);
// Writes a Shift-JIS text to standard error, converted as standard output is.
void consoleError(const char* text);
void flushConsole();

// Tests: take input from a string and collect output in one; reset() goes back to the
// real standard input and output.
void consoleUseForTest(const std::string& input, std::string* output);
void resetConsole();
