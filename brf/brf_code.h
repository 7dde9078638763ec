// brf/brf_code.h - the bytes of a BRF file: the 64 braille code characters and the page break.
#pragma once

constexpr char FormFeed = '\f';  // ends a page in a BRF file
constexpr unsigned char FirstCode = 0x20;  // the blank cell
constexpr unsigned char LastCode = 0x5F;   // "_", dots 4 5 6

// North American ASCII braille gives each of the 64 cells one byte from " " to "_";
// lower-case letters and every other byte stand for no cell.
constexpr bool isBrailleCode(unsigned char c) { return c >= FirstCode && c <= LastCode; }

// Most BRF files in circulation write the cells of "@" to "^" as "`" to "~" (lower-case
// letters among them): the same 31 cells, 0x20 higher.
constexpr unsigned char FirstLowerCode = 0x60;
constexpr unsigned char LastLowerCode = 0x7E;
constexpr bool isLowerCaseCode(unsigned char c) { return c >= FirstLowerCode && c <= LastLowerCode; }
constexpr unsigned char upperCaseCode(unsigned char c) { return isLowerCaseCode(c) ? c - 0x20 : c; }
