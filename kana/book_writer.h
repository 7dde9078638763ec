// kana/book_writer.h - a transcribed book into the layout's cells, and its pages into Notation.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kana/proof_lines.h"
#include "services/proof_record.h"

#include "kana/notation_writer.h"
#include "services/book_layout.h"

using CellCoder = std::function<std::string(const std::string& unit)>;

// The cells of a line's units in a row: each unit's own cells, then the blanks between it
// and the next (as many as its punctuation brings, or the separator gives, whichever is
// more); none behind the last.
// unitStarts, when given, receives the cell where each unit begins.
std::string unitsToCells(const std::vector<std::string>& units, const CellCoder& codes, const CellCounter& count,
                         std::vector<std::size_t>* unitStarts = nullptr);

// The doubtful words of a heading or paragraph at the cells of its whole run (unitsToCells):
// planned holds its braille lines as the Notation writer lays them (from the first unit of
// each, lineStarts), the first after the writer's two blanks.
std::vector<ProofDoubt> doubtsInRun(const std::vector<PlannedLine>& planned, const std::vector<std::size_t>& lineStarts,
                                    const std::vector<std::size_t>& unitStarts);


// The pages as Notation that "/N" turns into the same page file: a pass-through command
// for each page, then its lines of cell codes, CR LF.
std::string pagesAsNotation(const std::vector<BookPage>& pages);

// The file of volume number of a book written to path: "-1" before its extension.
std::string volumePath(const std::string& path, int number);
