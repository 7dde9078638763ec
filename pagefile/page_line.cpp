// pagefile/page_line.cpp - numbered and unnumbered page lines, and their recogniser.
#include "pagefile/page_line.h"

#include <cstring>

#include "frame/bounded.h"
#include "pagefile/base_format.h"

namespace {

constexpr char Blank = ' ';
constexpr char NumberSign = '#';
constexpr int MaxDigits = 19;  // a long has at most 19 decimal digits

// The digit cells of braille numbers are the first ten letters: 1 is A, 9 is I, 0 is J.
char digitCell(int digit) { return digit == 0 ? 'J' : static_cast<char>('A' + digit - 1); }
bool isDigitCell(char c) { return c >= 'A' && c <= 'J'; }

int writeDigitCells(char (&digits)[MaxDigits], long number) {
  int count = 0;
  char reversed[MaxDigits];
  for (; number > 0 && count < MaxDigits; number /= 10) reversed[count++] = digitCell(static_cast<int>(number % 10));
  for (int i = 0; i < count; ++i) digits[i] = reversed[count - 1 - i];
  return count;
}

void writeBlankLine(char (&out)[PageLineSize], int cells) {
  std::memset(out, Blank, static_cast<std::size_t>(cells));
  out[cells] = '\n';
  out[cells + 1] = '\0';
}

}  // namespace

void formatPageLine(char (&out)[PageLineSize], long number, int cellsPerLine, bool numbered) {
  if (!numbered) {
    copyBounded(out, PageLineText);
    return;
  }
  const int cells = cellsPerLine < 1 ? 1 : cellsPerLine > MaxLayoutPart ? MaxLayoutPart : cellsPerLine;
  char digits[MaxDigits];
  const int digitCount = number > 0 ? writeDigitCells(digits, number) : 0;
  writeBlankLine(out, cells);
  if (digitCount == 0 || digitCount + 2 > cells) return;  // at least one blank goes before the sign
  out[cells - digitCount - 1] = NumberSign;
  std::memcpy(out + cells - digitCount, digits, static_cast<std::size_t>(digitCount));
}

bool isPageLine(const char* cells, std::size_t length) {
  std::size_t at = 0;
  while (at < length && cells[at] == Blank) ++at;
  if (at == 0) return false;
  if (at == length) return true;
  if (cells[at++] != NumberSign) return false;
  while (at < length && isDigitCell(cells[at])) ++at;
  return at == length;
}
