// kana/transcriber.cpp - one line of print text to units of braille kana.
#include "kana/transcriber.h"

#include "kana/check_list.h"
#include "kana/kana_text.h"
#include "kana/rules.h"

namespace {

constexpr std::size_t SentenceLimit = 4096;  // bytes given to the analyser at once

bool endsSentence(char32_t c) { return c == U'。' || c == U'？' || c == U'！'; }
bool isClosing(char32_t c) { return c == U'」' || c == U'』' || c == U'）' || c == U'】'; }
bool isSoftBreak(char32_t c) { return c == U'、' || c == FullWidthBlank; }

}  // namespace

std::vector<std::string_view> splitSentences(std::string_view line, std::size_t limit) {
  if (line.size() <= limit) return {line};
  std::vector<std::string_view> pieces;
  std::size_t start = 0, sentenceEnd = 0, soft = 0;
  for (std::size_t at = 0, n = 0; at < line.size();) {
    const char32_t c = decodeUtf8(line, at, n);
    std::size_t end = at + n;
    if (endsSentence(c)) {
      for (std::size_t m = 0; end < line.size() && isClosing(decodeUtf8(line, end, m)); end += m) {}
      sentenceEnd = end;
    } else if (isSoftBreak(c)) {
      soft = end;
    }
    if (end - start > limit) {  // cut at the last sentence end, else at a blank or 、, else here
      const std::size_t cut = sentenceEnd > start ? sentenceEnd : soft > start ? soft : at > start ? at : end;
      pieces.push_back(line.substr(start, cut - start));
      start = cut;
      end = cut;
    }
    at = end;
  }
  if (start < line.size()) pieces.push_back(line.substr(start));
  return pieces;
}

void Transcriber::analyse(const std::string& line, TokenTable& tokens) {
  tokens.clear();
  for (std::string_view piece : splitSentences(line, SentenceLimit)) {
    const auto base = static_cast<std::size_t>(piece.data() - line.data());
    morph_.analyse(piece, words_.findUserSpans(piece), base, tokens);
  }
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

std::vector<std::string> Transcriber::transcribe(const std::string& line, TokenTable* doubtful) {
  analyse(line, tokens_);
  return divide(tokens_, doubtful);
}
