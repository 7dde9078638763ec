// check/book_check.h - what tactiko-check finds in a finished book.
#pragma once

#include <string>
#include <vector>

#include "services/book_text.h"
#include "services/proof_record.h"

// One finding at a 1-based page and physical line (a page line is line 1); the header's
// page count is reported at page 0, line 0.
struct CheckFinding {
  int page = 0;
  int line = 0;
  std::string message;  // UTF-8
};

// The signs the standard writes attached to the word before them, which therefore may not
// begin a line, where their cells tell them from the signs that share them: 。 ？ ！ 、 ・
// and the closing 』, each followed by a blank or the line end.
// Returns the sign the cells at cells[at] begin, or null.
const char* signNotBeginningALine(const std::string& cells, std::size_t at);

// Every finding in book, in page and line order: lines longer than the layout, a header
// page count that is not the true one, page lines missing or wrongly numbered (in a book
// with page lines), a line beginning with a sign that may not begin one, a number carried
// over a line end without its number sign, bytes that are no cell. With a record: doubts
// not settled and pages not 校正済み.
std::vector<CheckFinding> checkBook(const BookText& book, const ProofRecord* record);
