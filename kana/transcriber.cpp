// kana/transcriber.cpp - one line of print text to units of braille kana, piece by piece.
#include "kana/transcriber.h"

#include "kana/check_list.h"
#include "kana/kana_text.h"
#include "kana/line_pieces.h"
#include "kana/rules.h"

std::vector<std::string_view> Transcriber::pieces(std::string_view line) { return splitSentences(line, PieceLimit); }

void Transcriber::analyse(std::string_view line, std::string_view piece, TokenTable& tokens) {
  tokens.clear();
  const auto base = static_cast<std::size_t>(piece.data() - line.data());
  morph_.analyse(piece, words_.findUserSpans(piece), base, tokens);
}

std::vector<std::string> Transcriber::divide(TokenTable& tokens, TokenTable* doubtful) const {
  std::vector<std::string> units = applyRules(tokens, words_);
  if (doubtful == nullptr) return units;
  for (Token& token : tokens) {
    markAmbiguous(token);
    if (!token.reason.empty()) doubtful->push_back(token);
  }
  return units;
}

std::vector<std::string> Transcriber::transcribe(std::string_view line, TokenTable& tokens, TokenTable* doubtful) {
  tokens.clear();
  std::vector<std::string> units;
  for (std::string_view piece : pieces(line)) {
    analyse(line, piece, piece_);
    for (std::string& unit : divide(piece_, doubtful)) units.push_back(std::move(unit));
    for (Token& token : piece_) tokens.push_back(std::move(token));
  }
  return units;
}
