// check/book_check.cpp - what tactiko-check finds in a finished book.
#include "check/book_check.h"

#include <algorithm>
#include <cstdio>


namespace {

constexpr char NumberSign = '#';  // dots 3456

bool isCell(unsigned char c) { return c >= 0x20 && c <= 0x5F; }
bool isDigitCell(char c) { return c >= 'A' && c <= 'J'; }  // 1 to 9 and 0 after the number sign
bool endsHere(const std::string& cells, std::size_t at) { return at >= cells.size() || cells[at] == ' '; }

std::string hexByte(unsigned char c) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", c);
  return text;
}

// The number a page line ends with (its last word: the number sign and digit cells), 0 when
// it names none, -1 when the line is no page line: blanks, or text (a running head, print
// pages) and then, behind a blank, the number sign and its digits at the line's end.
long pageLineNumber(const std::string& cells) {
  if (cells.empty()) return -1;
  if (cells.find_first_not_of(' ') == std::string::npos) return 0;
  const std::size_t sign = cells.rfind(NumberSign);
  if (sign == std::string::npos || sign == 0 || cells[sign - 1] != ' ') return -1;
  long number = 0;
  for (std::size_t i = sign + 1; i < cells.size(); ++i) {
    if (!isDigitCell(cells[i]) || number > 9999) return -1;
    number = number * 10 + (cells[i] == 'J' ? 0 : cells[i] - 'A' + 1);
  }
  return number;
}

// A line that ends in the middle of a number: full, and its last word the number sign
// and digit cells (with the decimal point and the thousands point among them).
bool endsInNumber(const std::string& cells, int cellsPerLine) {
  if (static_cast<int>(cells.size()) != cellsPerLine || cells.empty() || !isDigitCell(cells.back())) return false;
  const std::size_t start = cells.rfind(' ') == std::string::npos ? 0 : cells.rfind(' ') + 1;
  if (cells[start] != NumberSign) return false;
  return std::all_of(cells.begin() + static_cast<long>(start) + 1, cells.end(),
                     [](char c) { return isDigitCell(c) || c == '1' || c == '\''; });
}

int pageCountOf(const BookText& book) {
  const std::size_t lines = book.lines.size();
  const std::size_t pages = (lines + static_cast<std::size_t>(book.linesPerPage) - 1) / static_cast<std::size_t>(book.linesPerPage);
  return pages < 1 ? 1 : static_cast<int>(pages);
}

// Page lines are taken to be there when line 1 of the first page is one, and line 1 of
// at least half the pages: a book of one page has them when its line 1 is one.
bool hasPageLines(const BookText& book) {
  if (book.linesPerPage < 2 || book.lines.empty() || pageLineNumber(book.lines[0]) < 0) return false;
  int pages = 0, withLine = 0;
  for (std::size_t at = 0; at < book.lines.size(); at += static_cast<std::size_t>(book.linesPerPage)) {
    ++pages;
    if (pageLineNumber(book.lines[at]) >= 0) ++withLine;
  }
  return withLine * 2 >= pages;
}

}  // namespace

const char* signNotBeginningALine(const std::string& cells, std::size_t at) {
  if (at >= cells.size()) return nullptr;
  struct Sign { const char* cells; const char* name; };
  static constexpr Sign Signs[] = {{"4", "。"}, {"5", "？"}, {"6", "！"}, {";", "、"}, {"\"", "・"}, {"-2", "』"}};
  for (const Sign& sign : Signs) {
    const std::size_t length = std::char_traits<char>::length(sign.cells);
    if (cells.compare(at, length, sign.cells) == 0 && endsHere(cells, at + length)) return sign.name;
  }
  return nullptr;
}

std::vector<CheckFinding> checkBook(const BookText& book, const ProofRecord* record) {
  std::vector<CheckFinding> findings;
  const int pages = pageCountOf(book);
  if (book.pageCount != pages) {
    findings.push_back({0, 0, "the header counts " + std::to_string(book.pageCount) + " pages; the file holds " +
                                  std::to_string(pages)});
  }
  const bool pageLines = hasPageLines(book);
  for (std::size_t i = 0; i < book.lines.size(); ++i) {
    const std::string& cells = book.lines[i];
    const int page = pageOfLine(book, i), line = lineOnPage(book, i);
    auto find = [&](const std::string& message) { findings.push_back({page, line, message}); };
    const auto bad = std::find_if(cells.begin(), cells.end(), [](char c) { return !isCell(static_cast<unsigned char>(c)); });
    if (bad != cells.end()) {
      find("byte " + hexByte(static_cast<unsigned char>(*bad)) + " at cell " + std::to_string(bad - cells.begin() + 1) +
           " is no cell");
    }
    if (static_cast<int>(cells.size()) > book.cellsPerLine) {
      find("a line of " + std::to_string(cells.size()) + " cells, longer than the layout's " +
           std::to_string(book.cellsPerLine));
    }
    if (pageLines && line == 1) {
      const long number = pageLineNumber(cells);
      if (number < 0) find("no page line");
      else if (number > 0 && number != page) find("the page line names page " + std::to_string(number));
      continue;
    }
    const std::size_t first = cells.find_first_not_of(' ');
    if (first != std::string::npos) {
      if (const char* sign = signNotBeginningALine(cells, first)) find(std::string("the line begins with ") + sign);
    }
    const bool follows = i > 0 && !(pageLines && lineOnPage(book, i - 1) == 1);
    if (follows && first == 0 && (isDigitCell(cells[0]) || cells[0] == '1') && endsInNumber(book.lines[i - 1], book.cellsPerLine)) {
      find("a number goes on from the line before without its number sign");
    }
  }
  if (record != nullptr) {
    for (const ProofLine& line : record->lines) {
      for (const ProofDoubt& d : line.doubts) {
        findings.push_back({line.page, line.line, "doubtful reading not settled: " + d.word + " read " + d.reading +
                                                      " (cell " + std::to_string(d.cell) + ")"});
      }
    }
    for (int page = 1; page <= pages; ++page) {
      const ProofPage* p = findProofPage(const_cast<ProofRecord&>(*record), page, false);
      if (p != nullptr && p->state == PageState::Checked) continue;
      std::string message = "page not 校正済み";
      if (p != nullptr && p->state == PageState::Unsure) message += " (要確認)";
      if (p != nullptr && !p->note.empty()) message += ": " + p->note;
      findings.push_back({page, 1, message});
    }
  }
  std::stable_sort(findings.begin(), findings.end(), [](const CheckFinding& a, const CheckFinding& b) {
    return a.page != b.page ? a.page < b.page : a.line < b.line;
  });
  return findings;
}
