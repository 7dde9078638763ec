// bench/corpus.h - a generated kana text for the benchmark.
#pragma once

#include <cstddef>
#include <string>

// Shift-JIS, CR LF lines of 30 to 200 bytes: kana words, full-width spaces, punctuation
// and digits, about `bytes` long; the same text for the same seed.
std::string makeKanaCorpus(std::size_t bytes, unsigned seed = 7);
// A BASE file of `pages` full pages of 32-cell lines, 22 lines a page.
std::string makeBaseFile(int pages);
