// tests/support/sjis.h - readable UTF-8 test texts as the Shift-JIS bytes the program uses.
#pragma once

#include <string>

// Shift-JIS (CP932) bytes of a UTF-8 text.
std::string sjis(const std::string& utf8);
// UTF-8 of Shift-JIS bytes, for readable failure messages.
std::string utf8(const std::string& shiftJis);
// The text with "\n" stored as CR LF, as a text-mode file holds it.
std::string crlf(const std::string& text);
