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
  std::vector<std::string_view> pieces;
  std::size_t start = 0, soft = 0;
  auto cut = [&](std::size_t end) {
    pieces.push_back(line.substr(start, end - start));
    start = soft = end;
  };
  for (std::size_t at = 0, n = 0; at < line.size();) {
    const char32_t c = decodeUtf8(line, at, n);
    std::size_t end = at + n;
    if (endsSentence(c)) {
      for (std::size_t m = 0; end < line.size() && isClosing(decodeUtf8(line, end, m)); end += m) {}
      cut(end);
    } else if (isSoftBreak(c)) {
      soft = end;
    }
    if (end - start >= limit) {
      end = soft > start ? soft : end;
      cut(end);
    }
    at = end;
  }
  if (start < line.size()) pieces.push_back(line.substr(start));
  return pieces;
}

std::vector<std::string> Transcriber::transcribe(const std::string& line, TokenTable* doubtful) {
  std::vector<std::string> units;
  std::size_t base = 0;
  for (std::string_view sentence : splitSentences(line, SentenceLimit)) {
    base = static_cast<std::size_t>(sentence.data() - line.data());
    tokens_.clear();
    morph_.analyse(sentence, words_.findUserSpans(sentence), base, tokens_);
    std::vector<std::string> more = applyRules(tokens_, words_);
    units.insert(units.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    if (doubtful == nullptr) continue;
    for (Token& token : tokens_) {
      markAmbiguous(token);
      if (!token.reason.empty()) doubtful->push_back(token);
    }
  }
  return units;
}
