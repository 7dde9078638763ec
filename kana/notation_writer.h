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

  // One paragraph written as its units come, a piece of the line at a time: the text of
  // the units added so far and then finish() is byte for byte writeParagraph's of all of
  // them. The last unit added is held back until it is known whether it ends a line.
  class Paragraph {
   public:
    // lineStarts, when given, receives what writeParagraph gives it, unit indices counted
    // from the paragraph's first unit.
    Paragraph(const NotationWriter& writer, std::vector<std::size_t>* lineStarts);
    void add(const std::vector<std::string>& units);
    void finish();
    // The Shift-JIS text written since the last call.
    std::string take();

   private:
    void flushPending(bool endsLine);
    void append(const std::string& sjis);

    const NotationWriter& writer_;
    std::vector<std::size_t>* lineStarts_;
    std::string out_;
    std::size_t textLineBytes_ = 0;  // bytes on the text line now written, to keep it short
    std::size_t units_ = 0;          // units added so far
    int cells_ = 0;                  // cells on the braille line so far
    bool lineEmpty_ = true;
    std::string pending_;  // the last unit added
    CellCount pendingCount_;
  };

  // The units with each one longer than the line it must start (a paragraph's first after
  // the indent, any other on a line of its own) cut between kana into pieces that fill the
  // lines, each piece but the last ending its line; with cellsPerLine 0 the units unchanged.
  // paragraphStart false: the units follow others of their paragraph, the first one too
  // has the whole line as its room.
  std::vector<std::string> fitUnits(std::vector<std::string> units, bool paragraphStart = true) const;

  // The UTF-8 Notation of the braille line holding units[begin, end) of a paragraph, as
  // writeParagraph lays it (without the line end); unitAt receives where each unit begins.
  std::string lineText(const std::vector<std::string>& units, std::size_t begin, std::size_t end,
                       std::vector<std::size_t>* unitAt) const;

 private:
  int cellsPerLine_;
  CellCounter count_;
  LineEndForm lineEnd_;
};
