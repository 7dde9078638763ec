// fuzz/fuzz_proof.cpp - the proofreading record read against a book, and tactiko-check's
// findings, on arbitrary input: what the reader keeps is written again and read back
// whole, and no finding names a place outside the book.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "check/book_check.h"
#include "fuzz/fuzz_support.h"
#include "services/book_text.h"
#include "services/proof_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts = splitInput(data, size, 2);
  char header[520];
  std::snprintf(header, sizeof header, "%504s0002%02d%02d\r\n", "", 10, 4);
  BookText book;
  std::string error;
  if (!parseBookText(header + parts[0], book, error)) std::abort();
  book.identity.size = static_cast<long long>(514 + parts[0].size());
  const ProofReading read = readProofRecord(parts[1], book, "f.proof");
  if (!read.usable && !read.record.lines.empty()) std::abort();
  for (const ProofLine& line : read.record.lines) {
    const std::size_t index = static_cast<std::size_t>(line.page - 1) * 4 + static_cast<std::size_t>(line.line - 1);
    if (line.line > 4 || index >= book.lines.size() || book.lines[index] != line.cells) std::abort();
  }
  // Written again, what was kept reads back as it is, with nothing to report.
  const std::string again = proofRecordText(read.record);
  const ProofReading back = readProofRecord(again, book, "f.proof");
  if (read.usable && (!back.usable || !back.sameBook || !back.problems.empty() || proofRecordText(back.record) != again)) {
    std::abort();
  }
  const int pages = static_cast<int>((book.lines.size() + 3) / 4);
  for (const CheckFinding& f : checkBook(book, read.usable ? &read.record : nullptr)) {
    if (f.page < 0 || f.page > (pages < 1 ? 1 : pages) || f.line < 0 || f.line > 4 || (f.page == 0) != (f.line == 0)) {
      std::abort();
    }
  }
  return 0;
}
