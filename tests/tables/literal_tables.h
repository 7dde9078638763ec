// tests/tables/literal_tables.h - the table algorithms done the slow, literal way: every
// lookup goes through the table's lines from the top, every change moves the rest of the
// line, and the text is cut at 1023 bytes. The real passes must give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TextStream;

namespace literal {

using Lines = std::vector<std::string>;

// The pieces a top-down read of the open stream gives: 511 bytes at most, cut at the line end.
Lines readLines(TextStream& file);

std::string splitDoubled(std::string line);
std::string collapseDots(std::string line);
// fullWidth: ZEN2NUM rules (bytes of 0x80 and above looked up); otherwise HAN2NUM rules.
std::string tablePass(std::string line, const Lines& table, bool fullWidth);
std::string normalise(std::string line);
// A run of two or more half-width capitals becomes "^" and the run in lower case.
std::string markCapitalWords(const std::string& line);
// From “ to ” and from ‘ to ’ full-width letters become half-width ones.
std::string halveQuotedLetters(const std::string& line);
// ゝ ヽ as the kana before them, ゞ ヾ as its voiced form.
std::string expandIterationMarks(const std::string& line);
// expandIterationMarks, halveQuotedLetters, markCapitalWords, then the full-width table, the normaliser and the half-width table.
std::string translate(const std::string& line, const Lines& zen2num, const Lines& han2num);
std::string substitute(std::string line, const Lines& zen2zen);

// The code found for the dot group, 0 for none; text gets the display text (empty on a miss).
std::uint8_t lookupCell(const std::string& group, const Lines& tenji, std::string& text);
// renderCells on the codes, appending to line: renderCell on each in turn, a thousands point
// followed by three digits keeping number mode. capitalWord counts the capital signs
// in a row (3: a letter of a word in capitals has shown, and later ones show the sign again).
void render(const std::string& codes, const Lines& tenji, std::string& line, int& numberMode, int& letterMode,
            int& capitalWord);

}  // namespace literal
