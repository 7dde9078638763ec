// platform/console.h - the console: one bounded line of standard input, text to standard output.
//
// Texts are Shift-JIS. On a UTF-8 console the output is converted to UTF-8 and the input
// to Shift-JIS before any limit applies; files and file names are never converted.
#pragma once

#include <string>

enum class ConsoleEncoding { ShiftJis, Utf8 };

// Picks the encoding: TACTIKO_CONSOLE=utf8 or sjis, else UTF-8 when standard input and
// output are terminals and the locale's codeset is UTF-8.
void initConsole();
void setConsoleEncoding(ConsoleEncoding encoding);
ConsoleEncoding consoleEncoding();

// Reads at most limit-1 bytes of one input line, "\n" included when it fits; CR bytes
// are dropped. False at the end of input.
bool consoleReadLine(char* buf, int limit);
// A console line of which typed, bytes as the terminal sent them, was already typed
// elsewhere (by a key reader that handed the line over): they are echoed and read as
// the start of the line, before what standard input brings.
bool consoleReadLineTyped(const std::string& typed, char* buf, int limit);
// True when a line or a piece of one has been read but not yet delivered.
bool consoleHasBufferedInput();
void consoleWrite(const char* data, std::size_t size);
void consolePrint(const char* text);
// printf-style output of at most 2047 formatted bytes.
void consoleFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes UTF-8 text as it is, for characters Shift-JIS lacks (braille patterns); only
// meant for a UTF-8 console.
void consoleWriteUtf8(const std::string& utf8);
// Writes a Shift-JIS text to standard error, converted as standard output is.
void consoleError(const char* text);
void flushConsole();

// Tests: take input from a string and collect output in one; reset() goes back to the
// real standard input and output.
void consoleUseForTest(const std::string& input, std::string* output);
void resetConsole();
