// kana/transcriber.h - one line of print text to units of braille kana.
#pragma once

#include <string>
#include <vector>

#include "kana/morph.h"
#include "kana/token.h"
#include "kana/word_list.h"

class Transcriber {
 public:
  Transcriber(Morph& morph, const WordList& words) : morph_(morph), words_(words) {}

  // The tokens of one widened input line (UTF-8, no line end), offsets counted in it.
  void analyse(const std::string& line, TokenTable& tokens);
  // The units of a line's tokens. When doubtful is given, the tokens with a reason to
  // doubt their reading are appended to it.
  std::vector<std::string> divide(TokenTable& tokens, TokenTable* doubtful) const;

  // Both steps at once.
  std::vector<std::string> transcribe(const std::string& line, TokenTable* doubtful);

 private:
  Morph& morph_;
  const WordList& words_;
  TokenTable tokens_;  // kept between calls so that its storage is reused
};

// A line in pieces of at most limit bytes for the analyser, each cut after the last
// 。？！ (and a closing bracket behind it) that fits, else after a blank or 、, else
// between characters; a shorter line is one piece.
std::vector<std::string_view> splitSentences(std::string_view line, std::size_t limit);
