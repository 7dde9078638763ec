// kana/line_pieces.h - where a very long line is cut for the analyser.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Bytes given to the analyser at once: far more than any sentence, so ordinary paragraphs
// are cut between sentences only, and little enough that MeCab's lattice and the tokens
// stay a few megabytes whatever the length of the line.
constexpr std::size_t PieceLimit = 4096;

// A line in pieces of at most limit bytes for the analyser; a line that fits is one piece.
// A piece ends at the last sentence end that fits (。！？, or ． not inside a number or a
// word, with the ！？ and closing brackets right behind it) outside brackets, else at the
// last one inside brackets, else behind the last 、 or ， or before the last blank, else at
// the last place not inside a run of digits or letters and not before a small kana or ー,
// else between any two characters.
std::vector<std::string_view> splitSentences(std::string_view line, std::size_t limit);
