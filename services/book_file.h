// services/book_file.h - a laid-out book volume as a BASE file and its record of line roles.
#pragma once

#include <string>
#include <vector>

#include "services/book_layout.h"

// Writes the pages as the BASE file at path (header with the layout code, every line, the
// page count); false with a message in error, and no half-written file left.
bool writeBookBase(const std::string& path, int layoutCode, const std::vector<BookPage>& pages, std::string& error);

// The proofreading record of the pages: one JSON object a line, in the order of the BASE
// file's lines, naming its page, line and role.
std::string bookRecordText(const std::vector<BookPage>& pages);

// The roles of a record's lines, in order (cells left empty); false when a line is no
// record of a book's line.
bool readBookRecord(const std::string& text, std::vector<BookLine>& lines);

// The name of the record beside a BASE file.
std::string bookRecordPath(const std::string& basePath);
