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

// What a plan needs of a paragraph's tokens, read and divided: each one's reading and
// place, and the whole token only where it is doubted, so that a long paragraph is not
// held as its tokens.
struct PlanToken {
  std::string braille;
  std::size_t offset = 0;
  bool space = false;
  long doubt = -1;  // its index in PlanTokens::doubted; -1 when not doubted
};
struct PlanTokens {
  std::vector<PlanToken> tokens;
  TokenTable doubted;
  void clear() {
    tokens.clear();
    doubted.clear();
  }
  // Keeps the token, after giving it the reason "unknown" when the dictionary did not know
  // it (the --check list names only those it kept in kanji; blanks and symbols pass).
  void add(Token& token);
};

struct ParagraphPlan {
  long source = 0;                    // input line number
  const std::string* raw = nullptr;   // the input line as read
  const std::vector<std::size_t>* from = nullptr;  // widened offset -> raw offset (widenText)
  const PlanTokens* tokens = nullptr;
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
