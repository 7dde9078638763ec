// kana/transcriber.h - one line of print text to units of braille kana, piece by piece.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kana/morph.h"
#include "kana/token.h"
#include "kana/word_list.h"

class Transcriber {
 public:
  Transcriber(Morph& morph, const WordList& words) : morph_(morph), words_(words) {}

  // The pieces a widened input line (UTF-8, no line end) is analysed in, in order: the
  // line itself unless it is very long (splitSentences). Each piece is analysed and divided
  // on its own, so a piece's units do not depend on its neighbours and a line's memory is
  // that of one piece.
  static std::vector<std::string_view> pieces(std::string_view line);

  // The tokens of one piece of line (a view into it), offsets counted in the line.
  void analyse(std::string_view line, std::string_view piece, TokenTable& tokens);
  // The units of a piece's tokens. When doubtful is given, the tokens with a reason to
  // doubt their reading are appended to it.
  std::vector<std::string> divide(TokenTable& tokens, TokenTable* doubtful) const;

  // The units of a whole line, its pieces one after the other; the tokens of all of them
  // are left in tokens.
  std::vector<std::string> transcribe(std::string_view line, TokenTable& tokens, TokenTable* doubtful);

 private:
  Morph& morph_;
  const WordList& words_;
  TokenTable piece_;  // kept between calls so that its storage is reused
};
