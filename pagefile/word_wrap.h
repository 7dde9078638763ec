// pagefile/word_wrap.h - where a full braille line ends when words are kept whole.
#pragma once

constexpr char BlankCell = ' ';  // the code character of the blank cell

// What happens to a cell that does not fit on a full line.
struct WrapDecision {
  bool dropCell = false;  // the cell is a blank: it ends the line and is dropped
  int carried = 0;        // cells behind the line's last blank that go on to the next line
                          // ahead of the cell; 0 ends the line where it is full
};

// Decides for the cell code that comes after the count cells of a full line. A word
// with no blank before it on the line is longer than a line and is cut where it stands.
WrapDecision decideWrap(const char* cells, int count, char code);

// True when the cell code is a blank that would begin a line begun by a wrap: it is
// dropped, so that the blanks behind a word never open the next line.
inline bool dropsAfterWrap(char code, int cellsOnLine, bool lineBegunByWrap) {
  return lineBegunByWrap && cellsOnLine == 0 && code == BlankCell;
}
