// services/proof_record.h - the proofreading record beside a book (BOOK.BSE.proof).
//
// UTF-8 JSON Lines: a first line naming the version and the book, then an object a
// braille line (its page, line, cells, print text and doubts) and an object a page with a
// proofing state or a note. README.md describes every key.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "services/book_text.h"

constexpr int ProofRecordVersion = 1;

enum class PageState { None, Checked, Unsure };  // none, 校正済み, 要確認

// Another reading the dictionary offers for a doubtful word, and the cells it gives.
struct ProofAlternative {
  std::string reading;  // braille kana, UTF-8
  std::string cells;    // code characters, as the BASE file stores them
};

// A word whose reading is not settled: where it stands on its line and what was chosen.
struct ProofDoubt {
  int cell = 1;          // first cell, 1-based
  int length = 0;        // cells
  std::string word;      // print form
  std::string reading;   // braille kana chosen
  std::string reason;    // unknown, ambiguous, rule, entry
  std::vector<ProofAlternative> alternatives;
};

struct ProofLine {
  int page = 1;          // 1-based
  int line = 1;          // 1-based and physical: a page line is line 1
  std::string cells;     // the line's cells when the record was written
  long source = 0;       // line of the print text it came from, 0 none
  std::string print;     // the characters of that line this braille line holds
  std::string role;      // the line's part in a laid-out book; "" plain text
  std::vector<ProofDoubt> doubts;
  nlohmann::ordered_json extra = nlohmann::ordered_json::object();  // other writers' keys, kept as they are
};

struct ProofPage {
  int page = 1;
  PageState state = PageState::None;
  std::string note;
};

struct ProofRecord {
  BookIdentity book;
  std::vector<ProofLine> lines;  // in the book's order
  std::vector<ProofPage> pages;  // pages with a state or a note, in order
};

// The record's state names: "none", "校正済み", "要確認".
const char* pageStateName(PageState state);

// The record as text, its first line naming record.book.
std::string proofRecordText(const ProofRecord& record);

// The name of the record beside a book.
std::string proofRecordPath(const std::string& bookPath);

// What reading a record gave: the part that provably belongs to book, and what was left out.
struct ProofReading {
  bool usable = false;        // the first line is a record of this version
  bool sameBook = false;      // the book's size and body hash are those recorded
  ProofRecord record;         // lines whose cells are still the book's, pages whose lines all are
  std::vector<std::string> problems;  // "NAME:LINE: message", one a line left out
};

// Reads the record text against book; name is the record's name in the messages. A line
// object is used only where the book's line still holds the cells it recorded; a page's
// state and note only when the book is the one recorded or every line of the page is.
ProofReading readProofRecord(const std::string& text, const BookText& book, const std::string& name);

// The record's line for page and line, null when there is none.
ProofLine* findProofLine(ProofRecord& record, int page, int line);
const ProofLine* findProofLine(const ProofRecord& record, int page, int line);
// The record's page object, made when asked to and not there.
ProofPage* findProofPage(ProofRecord& record, int page, bool make);
