// kana/line_pieces.cpp - where a very long line is cut for the analyser.
#include "kana/line_pieces.h"

#include "kana/kana_text.h"

namespace {

bool endsSentence(char32_t c) { return c == U'。' || c == U'？' || c == U'！' || c == U'．'; }
bool isOpening(char32_t c) {
  return c == U'「' || c == U'『' || c == U'（' || c == U'【' || c == U'［' || c == U'〔' || c == U'〈' || c == U'《' ||
         c == U'“' || c == U'｛';
}
bool isClosing(char32_t c) {
  return c == U'」' || c == U'』' || c == U'）' || c == U'】' || c == U'］' || c == U'〕' || c == U'〉' || c == U'》' ||
         c == U'”' || c == U'｝';
}
bool isDigitOrLetter(char32_t c) { return isFullWidthDigit(c) || isFullWidthLetter(c); }
// Characters of a number, a name or an address (３．１４, ｗｗｗ．ｅｘａｍｐｌｅ．ｃｏｍ): no cut
// between two of them.
bool inWord(char32_t c) {
  return isDigitOrLetter(c) || c == U'．' || c == U'，' || c == U'＠' || c == U'＿' || c == U'－' || c == U'／' || c == U'：';
}
// Characters that belong to the one before them: no cut in front of them.
bool leansBack(char32_t c) { return isSmallKana(c) || c == U'ー' || c == U'っ' || c == U'ッ' || c == U'゛' || c == U'゜'; }

// The best places found so far to end the piece that begins at start, best first.
struct Cuts {
  std::size_t sentence = 0, innerSentence = 0, soft = 0, safe = 0, any = 0;
  int depthAtSentence = 0, depthAtInner = 0, depthAtSoft = 0, depthAtSafe = 0, depthAtAny = 0;
};

}  // namespace

std::vector<std::string_view> splitSentences(std::string_view line, std::size_t limit) {
  if (line.size() <= limit) return {line};
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  int depth = 0;  // brackets open at start
  while (line.size() - start > limit) {
    Cuts cuts;
    int open = depth;
    char32_t before = 0;
    for (std::size_t at = start, n = 0; at < line.size();) {
      const char32_t c = decodeUtf8(line, at, n);
      // A cut here, before c.
      if (at > start) {
        if (!(inWord(before) && inWord(c)) && !leansBack(c)) {
          cuts.safe = at;
          cuts.depthAtSafe = open;
        }
        if (c == FullWidthBlank) {
          cuts.soft = at;
          cuts.depthAtSoft = open;
        }
        cuts.any = at;
        cuts.depthAtAny = open;
      }
      if (at + n - start > limit) break;
      std::size_t end = at + n;
      if (isOpening(c)) ++open;
      if (isClosing(c) && open > 0) --open;
      std::size_t m = 0;
      const char32_t next = end < line.size() ? decodeUtf8(line, end, m) : 0;
      if (c == U'、' || (c == U'，' && !(isFullWidthDigit(before) && isFullWidthDigit(next)))) {  // not ３，０００
        cuts.soft = end;
        cuts.depthAtSoft = open;
      }
      if (endsSentence(c) && !(c == U'．' && isDigitOrLetter(next))) {
        // The sentence ends behind the ！？ and closing brackets that follow its mark.
        int closed = open;
        std::size_t stop = end;
        for (std::size_t k = 0; stop < line.size(); stop += k) {
          const char32_t d = decodeUtf8(line, stop, k);
          if (d == U'？' || d == U'！') continue;
          if (!isClosing(d)) break;
          if (closed > 0) --closed;
        }
        if (stop - start <= limit) {
          if (closed == 0) {
            cuts.sentence = stop;
            cuts.depthAtSentence = 0;
          } else {
            cuts.innerSentence = stop;
            cuts.depthAtInner = closed;
          }
        }
      }
      before = c;
      at = end;
    }
    std::size_t cut = 0;
    if (cuts.sentence > start) {
      cut = cuts.sentence;
      depth = cuts.depthAtSentence;
    } else if (cuts.innerSentence > start) {
      cut = cuts.innerSentence;
      depth = cuts.depthAtInner;
    } else if (cuts.soft > start) {
      cut = cuts.soft;
      depth = cuts.depthAtSoft;
    } else if (cuts.safe > start) {
      cut = cuts.safe;
      depth = cuts.depthAtSafe;
    } else if (cuts.any > start) {
      cut = cuts.any;
      depth = cuts.depthAtAny;
    } else {  // a limit smaller than one character: that character alone
      std::size_t n = 0;
      decodeUtf8(line, start, n);
      cut = start + n;
    }
    pieces.push_back(line.substr(start, cut - start));
    start = cut;
  }
  if (start < line.size()) pieces.push_back(line.substr(start));
  return pieces;
}

