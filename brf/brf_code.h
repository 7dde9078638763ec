// brf/brf_code.h - the bytes of a BRF file: the 64 braille code characters and the page break.
#pragma once

#include <array>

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

// The code character of each cell by its dot bits (dot 1 = 0x01 to dot 6 = 0x20), as
// North American ASCII braille assigns them; the braille patterns U+2800 to U+283F carry
// the same bits.
constexpr char CodeOfDots[] = " A1B'K2L@CIF/MSP\"E3H9O6R^DJG>NTQ,*5<-U8V.%[$+X!&;:4\\0Z7(_?W]#Y)=";
constexpr int CellPatterns = 64;

// The dot bits of every byte (lower case as its capital), -1 for no cell: a look-up a
// cell, where a search of the 64 codes cost a book's export most of its time.
inline constexpr std::array<signed char, 256> DotsByCode = [] {
  std::array<signed char, 256> dots{};
  dots.fill(-1);
  for (int bits = 0; bits < CellPatterns; ++bits) {
    const auto code = static_cast<unsigned char>(CodeOfDots[bits]);
    dots[code] = static_cast<signed char>(bits);
    if (code >= FirstLowerCode - 0x20 && code <= LastLowerCode - 0x20) dots[code + 0x20] = static_cast<signed char>(bits);
  }
  return dots;
}();

// The dot bits of a code character (lower case as its capital), or -1 for no cell.
constexpr int dotsOfCode(unsigned char c) { return DotsByCode[c]; }
