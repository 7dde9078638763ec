// kana/word_list.h - the exception table and user dictionaries: print form, braille
// kana, part of speech.
//
// CSV lines "表記,点字かな[,品詞]" in UTF-8 or Shift-JIS; "#" begins a comment line; a
// U+3000 (or an ASCII blank) in the braille kana breaks the word into units there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kana/token.h"

struct WordEntry {
  std::string surface;  // print form, widened as the input is
  std::string reading;  // braille kana in katakana, U+3000 between units
  std::string pos;      // 名詞 (the default), 人名, 地名, 接尾辞, 動詞 ...
  bool user = false;    // from a user dictionary: its span is forced as one token
};

// A span of a sentence that an entry covers.
struct WordMatch {
  std::size_t begin = 0;  // byte offsets
  std::size_t end = 0;
  const WordEntry* entry = nullptr;
};

class WordList {
 public:
  // Reads CSV text; returns the problems found as "line N: ..." (the entries of good
  // lines are taken all the same). A later entry for the same print form wins.
  std::vector<std::string> read(std::string_view bytes, bool user);

  std::size_t size() const { return entries_.size(); }

  // Longest user entries from left to right, not overlapping.
  std::vector<WordMatch> findUserSpans(std::string_view sentence) const;
  // Replaces every run of tokens whose surfaces together are an entry's print form
  // (the longest first) by one forced token with the entry's reading.
  void applyToTokens(TokenTable& tokens) const;

 private:
  void add(WordEntry entry);
  const WordEntry* find(std::string_view surface) const;

  std::vector<WordEntry> entries_;
  std::unordered_map<std::string, std::size_t> bySurface_;
  std::size_t longest_ = 0;     // bytes of the longest print form
  std::vector<bool> firstCharacters_ = std::vector<bool>(1 << 16);  // first characters of print forms (BMP)
  bool anyUser_ = false;
};

// Fills the part-of-speech fields of a forced token from an entry's column.
void setEntryPos(Token& token, const std::string& pos);
