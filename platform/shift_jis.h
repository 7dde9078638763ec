// platform/shift_jis.h - the Shift-JIS lead-byte test and conversion to and from UTF-8.
#pragma once

#include <cstddef>
#include <string>

// A byte 0x81 to 0x9F or 0xE0 to 0xFC that begins a double-byte character.
inline bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Appends the UTF-8 form of Shift-JIS text; a byte that forms no character becomes "?".
// Returns how many bytes at the end were left unconverted because a character was cut
// (only when more input may follow, final == false).
std::size_t appendShiftJisAsUtf8(const char* data, std::size_t size, bool final, std::string& out);
// Appends the Shift-JIS form of UTF-8 text; a character Shift-JIS lacks becomes "?".
// Returns the count of bytes at the end left for the next call (a cut UTF-8 sequence).
std::size_t appendUtf8AsShiftJis(const char* data, std::size_t size, bool final, std::string& out);

// The length of the first piece of a Shift-JIS text of size bytes that fits room: it ends
// behind the last blank (full width, half width or TAB) or "." that fits, else behind the
// last whole character; a first character wider than room is taken whole.
std::size_t shiftJisPieceLength(const char* text, std::size_t size, std::size_t room);
