// tests/services/book_rules.h - every rule of the book layout checked on laid-out pages.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/book_layout.h"

// The pages of a BASE file joined with the roles of its record (lines per page from the
// header); empty when either cannot be read or they do not match.
std::vector<BookPage> readBookPages(const std::string& basePath);

// What breaks a rule, one text a fault: line lengths, heading indentation and place (off
// the last line, a blank line before unless at the page's start), paragraph starts, page
// numbers from 1 at the page line's end, print pages as the markers say, and every
// contents number equal to the page where its heading stands. Empty when all hold.
std::vector<std::string> bookFaults(const std::vector<BookPage>& pages, int cells);

// The headings (whole, as one run of cells) and the pages they stand on.
std::multimap<std::string, long> headingPages(const std::vector<BookPage>& pages);

// The headings and paragraphs of the pages as whole runs of cells, in order.
std::vector<std::string> bookTexts(const std::vector<BookPage>& pages);
