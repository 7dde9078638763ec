// fuzz/fuzz_book.cpp - the book layout on arbitrary headings, paragraphs and print pages at
// any layout: every page has its lines and no line passes its cells, volumes keep to their
// size, every page line is known as one, the text comes back from the pages, and the
// record of the roles reads back to the same roles.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "services/book_file.h"
#include "services/book_layout.h"
#include "services/book_text.h"
#include "services/proof_record.h"

namespace {

constexpr char Codes[] = "  ABCDEFGHIJ KLMN#\"-";  // blanks often, digits, signs the marks use

// The blocks the input spells, one a line: "1".."3" and text a heading, "p" and digits a
// print page, any other line a paragraph. Text has no blank at its end, as the readers give.
std::vector<BookBlock> readBlocks(const std::uint8_t* data, std::size_t size) {
  std::vector<BookBlock> blocks;
  std::size_t at = 0;
  long lastPrint = 0;
  while (at < size) {
    std::size_t end = at;
    while (end < size && data[end] != '\n') ++end;
    std::string cells;
    const std::uint8_t kind = end > at ? data[at] : 0;
    for (std::size_t i = at + 1; i < end; ++i) cells += Codes[data[i] % (sizeof Codes - 1)];
    while (!cells.empty() && cells.back() == ' ') cells.pop_back();
    if (kind >= '1' && kind <= '3') {
      blocks.push_back({BlockKind::Heading, kind - '0', cells, 0, 0, ""});
    } else if (kind == 'p') {
      blocks.push_back({BlockKind::PrintPage, 0, "", ++lastPrint, 0, ""});
    } else {
      blocks.push_back({BlockKind::Paragraph, 0, cells, 0, 0, ""});
    }
    at = end + 1;
  }
  return blocks;
}

// A heading comes back without leading blanks: its level sets its indentation.
std::string textOf(const BookBlock& block) {
  if (block.kind == BlockKind::PrintPage) return "<" + std::to_string(block.printPage) + ">";
  const std::size_t first = block.kind == BlockKind::Heading ? block.cells.find_first_not_of(' ') : 0;
  return first == std::string::npos ? "" : block.cells.substr(first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  BookOptions options;
  options.cells = 2 + data[0] % 39;
  options.lines = 2 + data[1] % 11;
  options.contents = (data[2] & 1) != 0;
  options.title = (data[2] & 2) != 0 ? "TITLE WORDS" : "";
  options.volumePages = data[3] % 13;
  const std::vector<BookBlock> blocks = readBlocks(data + 4, size - 4);
  const BookResult result = layOutBook(blocks, options);
  std::vector<BookLine> all;
  for (const std::vector<BookPage>& volume : result.volumes) {
    if (options.volumePages > 0 && volume.size() > static_cast<std::size_t>(result.volumePages)) std::abort();
    for (const BookPage& page : volume) {
      if (page.size() != static_cast<std::size_t>(options.lines)) std::abort();
      if (!isBookPageLine(page[0].cells)) std::abort();
      for (const BookLine& line : page) {
        if (line.cells.size() > static_cast<std::size_t>(options.cells)) std::abort();
      }
      all.insert(all.end(), page.begin(), page.end());
    }
  }
  // Read back, the paragraphs and print pages are whole; the headings too unless one was cut.
  std::string title;
  bool contents = false;
  int volume = 0, volumes = 0;
  const std::vector<BookBlock> back = readBookBlocks(all, title, contents, volume, volumes);
  std::vector<std::string> wanted, got;
  bool afterPrint = false;
  for (const BookBlock& b : blocks) {
    // Of print pages with no text between them only the last names a line (and comes back).
    if (b.kind == BlockKind::PrintPage && afterPrint) wanted.pop_back();
    afterPrint = b.kind == BlockKind::PrintPage;
    if (b.kind != BlockKind::Heading || result.problems.empty()) wanted.push_back(textOf(b));
  }
  for (const BookBlock& b : back) {
    if (b.kind != BlockKind::Heading || result.problems.empty()) got.push_back(textOf(b));
  }
  // A print page with no text behind it names no line, so it cannot come back.
  if (!wanted.empty() && wanted.back().front() == '<' && (got.empty() || got.back() != wanted.back())) wanted.pop_back();
  if (options.volumePages == 0 && wanted != got) std::abort();
  // The record of the first volume gives its roles back.
  const std::vector<BookPage>& first = result.volumes.front();
  const ProofRecord record = bookRecordOf(first);
  BookText book;
  std::string body, error;
  for (const BookPage& page : first) {
    for (const BookLine& line : page) body += line.cells + "\r\n";
  }
  char header[520];
  std::snprintf(header, sizeof header, "%504s%04zu%02d%02d\r\n", "", first.size() % 10000, options.cells, options.lines);
  if (!parseBookText(header + body, book, error)) std::abort();
  book.identity.size = record.book.size;
  const ProofReading reading = readProofRecord(proofRecordText(record), book, "f.proof");
  std::vector<BookLine> lines;
  if (!reading.usable || !bookLinesFromRecord(reading.record, book, lines)) std::abort();
  std::size_t index = 0;
  for (const BookPage& page : first) {
    for (const BookLine& line : page) {
      const BookLine& read = lines[index++];
      if (read.role != line.role || read.level != line.level || read.cutBlanks != line.cutBlanks) std::abort();
    }
  }
  return 0;
}
