// kana/book_writer.cpp - a transcribed book into the layout's cells, and its pages into Notation.
#include "kana/book_writer.h"

#include <algorithm>

#include "kana/kana_text.h"

std::string unitsToCells(const std::vector<std::string>& units, const CellCoder& codes, const CellCounter& count,
                         std::vector<std::size_t>* unitStarts) {
  std::string cells;
  if (unitStarts != nullptr) unitStarts->clear();
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (unitStarts != nullptr) unitStarts->push_back(cells.size());
    cells += codes(units[i]);
    if (i + 1 == units.size()) break;
    const int gap = std::max(count(units[i]).trailingBlanks, static_cast<int>(countCharacters(separatorAfter(units[i]))));
    cells.append(static_cast<std::size_t>(gap), ' ');
  }
  return cells;
}

std::vector<ProofDoubt> doubtsInRun(const std::vector<PlannedLine>& planned, const std::vector<std::size_t>& lineStarts,
                                    const std::vector<std::size_t>& unitStarts) {
  constexpr int WriterIndent = 2;  // the blanks the writer puts before a paragraph's first line
  std::vector<ProofDoubt> doubts;
  for (std::size_t l = 0; l < planned.size() && l < lineStarts.size(); ++l) {
    if (lineStarts[l] >= unitStarts.size()) continue;
    const int lineStart = static_cast<int>(unitStarts[lineStarts[l]]) - (l == 0 ? WriterIndent : 0);
    for (ProofDoubt doubt : planned[l].doubts) {
      doubt.cell += lineStart;  // 1-based in the run
      if (doubt.cell >= 1) doubts.push_back(doubt);
    }
  }
  return doubts;
}

std::string pagesAsNotation(const std::vector<BookPage>& pages) {
  std::string text;
  for (const BookPage& page : pages) {
    text += "$" + std::to_string(page.size()) + "\r\n";
    for (const BookLine& line : page) text += line.cells + "\r\n";
  }
  return text;
}

std::string volumePath(const std::string& path, int number) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  const std::size_t at = hasExtension ? dot : path.size();
  return path.substr(0, at) + "-" + std::to_string(number) + path.substr(at);
}
