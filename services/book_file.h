// services/book_file.h - a laid-out book volume as a BASE file, and the roles of its lines in
// the proofreading record beside it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/book_layout.h"
#include "services/proof_record.h"

// Writes the pages as the BASE file at path (header with the layout code, every line, the
// page count); false with a message in error, and no half-written file left.
bool writeBookBase(const std::string& path, int layoutCode, const std::vector<BookPage>& pages, std::string& error);

// The proofreading record of the pages just written to basePath: a line object a line with
// its cells, source, print text and role, the role's details (level, printPage, cut,
// volume, volumes) as keys beside it. False with a message in error when the book cannot be
// read back for its identity.
bool bookRecord(const std::string& basePath, const std::vector<BookPage>& pages, ProofRecord& record,
                std::string& error);
// The same for the page file that the pages will make (its size and body hash; no time).
ProofRecord bookRecordOf(const std::vector<BookPage>& pages);

// Doubts by the block they lie in, each at the cells of the block's run (cell 1 its first).
using RunDoubts = std::map<long, std::vector<ProofDoubt>>;

// Puts each doubt on the line of the pages that holds its first cell, cut to that line, in
// the record whose line objects follow the pages.
void placeDoubts(const std::vector<BookPage>& pages, const RunDoubts& doubts, ProofRecord& record);

// The role name a record gives a line, "" for none; and back (false for a name that is none).
const char* roleName(LineRole role);
bool roleOfName(const std::string& name, LineRole& role);

// The lines of book with their roles from its record: true only when the record names a
// role for every line of the book with the cells it still holds.
bool bookLinesFromRecord(const ProofRecord& record, const BookText& book, std::vector<BookLine>& lines);
