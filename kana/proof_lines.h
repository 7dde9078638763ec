// kana/proof_lines.h - the braille lines a paragraph becomes, with the print text and the
// doubtful words each holds, for the proofreading record.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kana/notation_writer.h"
#include "kana/token.h"
#include "services/proof_record.h"

// The code characters the tables give UTF-8 Notation text, every blank kept.
using TextCells = std::function<std::string(const std::string& text)>;
// The braille kana of a token read with another of its dictionary readings.
using OtherReading = std::function<std::string(const Token& token, const std::string& kana, const std::string& pron)>;

// Gives every word the dictionary did not know the reason "unknown" (the --check list names
// only those it kept in kanji); blanks and symbols are passed over.
void markUnknownWords(TokenTable& tokens);
// The braille kana of token read as kana with pronunciation pron, by the rules of a word
// the dictionary knows.
std::string readWithOther(const Token& token, const std::string& kana, const std::string& pron);

// One braille line as planned before "/N" writes it.
struct PlannedLine {
  long source = 0;       // input line it came from
  std::string print;     // the characters of the input line it holds
  std::string cells;     // what the tables give its Notation
  std::vector<ProofDoubt> doubts;
};

struct ParagraphPlan {
  long source = 0;                    // input line number
  const std::string* raw = nullptr;   // the input line as read
  const std::vector<std::size_t>* from = nullptr;  // widened offset -> raw offset (widenText)
  const TokenTable* tokens = nullptr;              // read and divided, reasons marked
  const std::vector<std::string>* units = nullptr;
  const std::vector<std::size_t>* lineStarts = nullptr;  // from NotationWriter::writeParagraph
};

// The paragraph's braille lines: each line's print text (joined they give the input line),
// its cells, and a doubt for every token with a reason, placed at its cells on its line
// with the other readings and their cells.
std::vector<PlannedLine> planParagraph(const ParagraphPlan& plan, const NotationWriter& writer, const TextCells& cells,
                                       const OtherReading& other);

// The record of a page file from its planned lines: body lines matched to the planned ones
// in order, page lines (when every page's first line is one) left without print, a planned
// line that "/N" wrapped carried over the lines it became. A body line that matches no plan
// ends the matching: it and the rest get no print and no doubts, and false is returned.
bool matchBook(const std::vector<PlannedLine>& planned, const BookText& book, bool pageLines, ProofRecord& record);
