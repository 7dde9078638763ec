// platform/utf8_to_sjis.h - UTF-8 text to Shift-JIS (CP932), folding what CP932 lacks.
//
// Every character CP932 has converts as iconv converts it. Of the others, ゔ ゕ ゖ become
// ヴ ヵ ヶ and a Latin letter with a mark (é, Å, ł, ṭ) becomes the plain ASCII letter; the
// rest are dropped and listed, so that the caller can name them. Invalid UTF-8 is dropped
// and counted; it never reaches the output as bytes of a broken conversion.
#pragma once

#include <cstddef>
#include <string>

struct Utf8Conversion {
  std::size_t keptBack = 0;      // bytes of a cut sequence left at the end (final == false only)
  std::u32string dropped;        // characters CP932 lacks and no fold covers, in input order
  std::size_t invalidCount = 0;  // invalid UTF-8 sequences, each dropped
  std::size_t foldedCount = 0;   // characters replaced by a fold
  bool lostAnything() const { return !dropped.empty() || invalidCount > 0; }
};

// Appends the CP932 form of UTF-8 text to out. With final == false a sequence cut at the
// end is not converted; its bytes are counted in keptBack for the next call.
Utf8Conversion appendUtf8AsCp932(const char* data, std::size_t size, bool final, std::string& out);

// The fold of one character CP932 lacks: its CP932 bytes, or empty when there is none.
// A folded kana is two bytes (ヴ 0x83 0x94), a folded letter one.
std::string foldForCp932(char32_t c);

// "U+3094 U+1F600 ..." for the first `limit` of the listed characters, "..." when more follow.
std::string describeCodePoints(const std::u32string& chars, std::size_t limit);

// Length of the valid UTF-8 sequence at data (1 to 4), 0 when it is invalid, or -1 when
// the bytes end before a sequence that is valid so far is complete. Overlong forms,
// surrogates and values above U+10FFFF are invalid.
int utf8SequenceLength(const unsigned char* data, std::size_t size);
