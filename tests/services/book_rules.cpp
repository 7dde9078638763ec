// tests/services/book_rules.cpp - every rule of the book layout checked on laid-out pages.
#include "services/book_rules.h"

#include "services/book_file.h"
#include "services/book_text.h"
#include "services/proof_record.h"
#include "support/files.h"

namespace {

std::size_t leadingBlanks(const std::string& cells) {
  std::size_t at = 0;
  while (at < cells.size() && cells[at] == ' ') ++at;
  return at;
}

bool isHeading(const BookLine& line) { return line.role == LineRole::Heading || line.role == LineRole::HeadingMore; }

std::string trimmed(const std::string& cells) {
  const std::size_t first = cells.find_first_not_of(' ');
  return first == std::string::npos ? "" : cells.substr(first, cells.find_last_not_of(' ') - first + 1);
}

std::string fault(std::size_t page, std::size_t line, const std::string& text) {
  return "page " + std::to_string(page + 1) + " line " + std::to_string(line) + ": " + text;
}

long readNumber(const std::string& cells, std::size_t at) {
  long number = 0;
  for (; at < cells.size() && cells[at] >= 'A' && cells[at] <= 'J'; ++at) number = number * 10 + (cells[at] - 'A' + 1) % 10;
  return number;
}

// The first print page a page line names: a volume may begin inside a print page that an
// earlier volume marked.
long printPageNamed(const std::string& pageLine) {
  const std::size_t last = pageLine.rfind(" #");
  if (last == std::string::npos || last == 0) return 0;
  std::size_t sign = pageLine.rfind('#', last - 1);
  if (sign == std::string::npos) return 0;
  while (sign >= 3 && pageLine.compare(sign - 2, 2, "--") == 0) sign = pageLine.rfind('#', sign - 3);
  return sign == std::string::npos || (sign > 0 && pageLine[sign - 1] != ' ') ? 0 : readNumber(pageLine, sign + 1);
}

// The print pages the markers put on each page, in the page line's form.
std::vector<std::string> expectedPrintPages(const std::vector<BookPage>& pages) {
  std::vector<std::string> forms;
  long inForce = 0;
  for (const BookPage& page : pages) {
    long first = 0, last = 0;
    for (const BookLine& line : page) {
      if (line.role == LineRole::PageLine || line.role == LineRole::Filler || line.role == LineRole::Blank) continue;
      if (line.role == LineRole::Contents || line.role == LineRole::Title || line.role == LineRole::TitleVolume) continue;
      if (inForce == 0 && line.printPage == 0) inForce = printPageNamed(page[0].cells);
      if (line.printPage > 0) inForce = line.printPage;
      if (first == 0) first = inForce;
      last = inForce;
    }
    if (first == 0) forms.push_back("");
    else forms.push_back(numberCells(first) + (last > first ? "--" + numberCells(last) : ""));
  }
  return forms;
}

void checkPageLine(const BookPage& page, std::size_t p, const std::string& print, std::vector<std::string>& faults) {
  const std::string& cells = page[0].cells;
  const bool titlePage = page.size() > 1 && (page[1].role == LineRole::Title || page[1].role == LineRole::TitleVolume ||
                                             (page[1].role == LineRole::Blank && p == 0));
  const std::string number = titlePage ? "" : numberCells(static_cast<long>(p) + 1);
  const std::string right = print.empty() ? number : number.empty() ? print : print + " " + number;
  if (cells.size() < right.size() || cells.compare(cells.size() - right.size(), right.size(), right) != 0 ||
      (cells.size() > right.size() && cells[cells.size() - right.size() - 1] != ' ')) {
    faults.push_back(fault(p, 0, "page line [" + cells + "] does not end in [" + right + "]"));
    return;
  }
  const std::string left = cells.substr(0, cells.size() - right.size());
  const std::string head = trimmed(left);
  if (!head.empty() && !right.empty() && left.size() - left.find_last_not_of(' ') - 1 < 3) {
    faults.push_back(fault(p, 0, "fewer than three blanks behind the running head"));
  }
}

}  // namespace

std::vector<BookPage> readBookPages(const std::string& basePath) {
  BookText book;
  std::string error;
  if (!readBookText(basePath.c_str(), book, error)) return {};
  const ProofReading reading = readProofRecord(readFile(proofRecordPath(basePath)), book, "record");
  std::vector<BookLine> lines;
  if (!reading.usable || !reading.problems.empty() || !bookLinesFromRecord(reading.record, book, lines)) return {};
  std::vector<BookPage> pages;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i % static_cast<std::size_t>(book.linesPerPage) == 0) pages.emplace_back();
    pages.back().push_back(lines[i]);
  }
  return pages;
}

std::multimap<std::string, long> headingPages(const std::vector<BookPage>& pages) {
  std::multimap<std::string, long> found;
  std::string heading;
  long page = 0;
  int cut = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const BookLine& line : pages[p]) {
      if (line.role == LineRole::HeadingMore) heading += std::string(static_cast<std::size_t>(cut), ' ') + trimmed(line.cells);
      if (line.role == LineRole::Heading) {
        if (!heading.empty()) found.emplace(heading, page);
        heading = trimmed(line.cells);
        page = static_cast<long>(p) + 1;
      }
      if (isHeading(line)) cut = line.cutBlanks;
    }
  }
  if (!heading.empty()) found.emplace(heading, page);
  return found;
}

std::vector<std::string> bookTexts(const std::vector<BookPage>& pages) {
  std::vector<BookLine> lines;
  for (const BookPage& page : pages) lines.insert(lines.end(), page.begin(), page.end());
  std::string title;
  bool contents = false;
  int volume = 0, volumes = 0;
  std::vector<std::string> texts;
  for (const BookBlock& block : readBookBlocks(lines, title, contents, volume, volumes)) {
    if (block.kind != BlockKind::PrintPage) texts.push_back(block.cells);
    else texts.push_back("<<" + std::to_string(block.printPage) + ">>");
  }
  return texts;
}

std::vector<std::string> bookFaults(const std::vector<BookPage>& pages, int cells) {
  std::vector<std::string> faults;
  const std::vector<std::string> print = expectedPrintPages(pages);
  const std::multimap<std::string, long> headings = headingPages(pages);
  std::string entry;
  int entryVolume = 0;
  const int fileVolume = pages.empty() || pages[0].empty() ? 0 : pages[0][0].volume;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const BookPage& page = pages[p];
    if (page.empty() || page[0].role != LineRole::PageLine) {
      faults.push_back(fault(p, 0, "no page line"));
      continue;
    }
    checkPageLine(page, p, print[p], faults);
    for (std::size_t l = 1; l < page.size(); ++l) {
      const BookLine& line = page[l];
      const std::size_t blanks = leadingBlanks(line.cells);
      if (line.cells.size() > static_cast<std::size_t>(cells)) faults.push_back(fault(p, l, "longer than a line"));
      if (isHeading(line)) {
        if (blanks != static_cast<std::size_t>(headingIndent(line.level)) || blanks == line.cells.size()) {
          faults.push_back(fault(p, l, "heading of level " + std::to_string(line.level) + " after " +
                                           std::to_string(blanks) + " blanks"));
        }
        const bool endsHeading = l + 1 == page.size() || !isHeading(page[l + 1]) || page[l + 1].role == LineRole::Heading;
        if (endsHeading && (l + 1 == page.size() || page[l + 1].role == LineRole::Filler)) {
          faults.push_back(fault(p, l, "a heading is the page's last line"));
        }
      }
      if (line.role == LineRole::Heading && l > 1 && page[l - 1].role != LineRole::Blank &&
          !isHeading(page[l - 1])) {
        faults.push_back(fault(p, l, "no blank line before the heading"));
      }
      if (line.role == LineRole::Paragraph && (blanks != 2 || blanks == line.cells.size())) {
        faults.push_back(fault(p, l, "paragraph after " + std::to_string(blanks) + " blanks"));
      }
      if (line.role == LineRole::ParagraphMore && blanks != 0) faults.push_back(fault(p, l, "continuation indented"));
      if (line.role != LineRole::Contents) continue;
      // A contents entry ends in its leader and page number; its heading is found on that
      // page when it lies in this volume.
      const std::string text = trimmed(line.cells);
      const std::size_t sign = text.rfind('#'), leader = text.rfind(" 1");
      if (text == ")%\"\\") continue;  // the contents' own heading
      if (text.rfind("\"OB#", 0) == 0) {  // a volume's mark
        entryVolume = static_cast<int>(text[4] == 'J' ? 0 : text[4] - 'A' + 1);
        continue;
      }
      if (sign == std::string::npos || leader == std::string::npos || leader > sign) {
        entry += (entry.empty() ? "" : " ") + text;
        continue;
      }
      entry += (entry.empty() ? "" : " ") + text.substr(0, leader);
      long number = 0;
      for (std::size_t i = sign + 1; i < text.size(); ++i) number = number * 10 + (text[i] == 'J' ? 0 : text[i] - 'A' + 1);
      bool found = entryVolume != 0 && entryVolume != fileVolume;
      for (auto [it, end] = headings.equal_range(entry); it != end; ++it) found = found || it->second == number;
      if (!found) faults.push_back(fault(p, l, "contents say page " + std::to_string(number) + " for [" + entry + "]"));
      entry.clear();
    }
  }
  return faults;
}
