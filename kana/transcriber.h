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

  // The units of one widened input line (UTF-8, no line end). When doubtful is given,
  // the tokens with a reason to doubt their reading are appended to it.
  std::vector<std::string> transcribe(const std::string& line, TokenTable* doubtful);

 private:
  Morph& morph_;
  const WordList& words_;
  TokenTable tokens_;  // kept between calls so that its storage is reused
};

// Where the analyser is given a long line in pieces: after 。？！ (and a closing
// bracket behind them), and before a piece passes the byte limit, at a blank or 、.
std::vector<std::string_view> splitSentences(std::string_view line, std::size_t limit);
