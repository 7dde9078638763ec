// kana/notation_writer.h - units of braille kana into lines of the Notation text.
#pragma once

#include <functional>
#include <string>
#include <vector>

// What the shipped tables make of a unit: its cells, of which the last trailingBlanks
// are the blanks its final punctuation brings (。 two, 、 one).
struct CellCount {
  int cells = 0;
  int trailingBlanks = 0;
};
using CellCounter = std::function<CellCount(const std::string& unit)>;
// The Notation of a unit at the end of a braille line: its final punctuation written
// as dots without the blanks behind it.
using LineEndForm = std::function<std::string(const std::string& unit)>;

// The blanks written after a unit before the next one of the same line: none after 、。・，．
// (the tables put theirs), two after a closing bracket behind 。？！ (a sentence's end),
// one after the others; after ？！ the tables take that one as the first of their two.
std::string separatorAfter(const std::string& unit);

class NotationWriter {
 public:
  // cellsPerLine 0 writes one text line per paragraph and no braille line ends.
  NotationWriter(int cellsPerLine, CellCounter count, LineEndForm lineEnd);

  // The Shift-JIS CR LF text of one paragraph (one input line); an empty paragraph
  // gives an empty line. When lineStarts is given it receives the index of the first
  // unit of each braille line the text ends with "/" (one entry when unwrapped).
  std::string writeParagraph(const std::vector<std::string>& units, std::vector<std::size_t>* lineStarts = nullptr) const;

  // The units with each one longer than the line it must start (a paragraph's first after
  // the indent, any other on a line of its own) cut between kana into pieces that fill the
  // lines, each piece but the last ending its line; with cellsPerLine 0 the units unchanged.
  std::vector<std::string> fitUnits(std::vector<std::string> units) const;

  // The UTF-8 Notation of the braille line holding units[begin, end) of a paragraph, as
  // writeParagraph lays it (without the line end); unitAt receives where each unit begins.
  std::string lineText(const std::vector<std::string>& units, std::size_t begin, std::size_t end,
                       std::vector<std::size_t>* unitAt) const;

 private:
  std::string writeUnwrapped(const std::vector<std::string>& units) const;
  std::string writeWrapped(const std::vector<std::string>& units, std::vector<std::size_t>* lineStarts) const;

  int cellsPerLine_;
  CellCounter count_;
  LineEndForm lineEnd_;
};
