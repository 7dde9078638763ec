// kana/word_class.cpp - the parts of speech read into bits.
#include "kana/word_class.h"

#include "kana/kana_text.h"

namespace {

bool isHonorificWord(const std::string& s) {
  return s == "さん" || s == "様" || s == "さま" || s == "君" || s == "くん" || s == "殿" || s == "氏" || s == "先生";
}

}  // namespace

std::uint32_t classOf(const Token& t) {
  std::uint32_t c = ClassDone;
  const bool latin = allCharacters(t.surface, isFullWidthLetter);
  const bool noun = t.pos1 == "名詞";
  if (t.pos1 == "助詞") c |= ClassParticle;
  if (t.pos1 == "助動詞" || t.pos2 == "助動詞語幹") c |= ClassAuxiliary;
  if (t.pos1 == "接尾辞") c |= ClassSuffix;
  if (t.pos1 == "接頭辞") c |= ClassPrefix;
  if (t.pos1 == "動詞") c |= ClassVerb;
  if (t.pos1 == "動詞" && t.cForm.rfind("連用形", 0) == 0) c |= ClassContinuative;
  if (t.pos2 == "数詞") c |= ClassNumber;
  if (t.pos3 == "助数詞" || t.pos3 == "助数詞可能") c |= ClassCounter;
  if (t.pos3 == "人名") c |= ClassPersonName;
  if (t.pos3 == "地名") c |= ClassPlaceName;
  if (t.pos1 == "接頭辞" && (t.surface == "お" || t.surface == "ご" || t.surface == "御")) c |= ClassPolitePrefix;
  if ((t.pos1 == "補助記号" || t.pos1 == "記号") && !latin) c |= ClassSymbol;
  if (t.pos1 == "空白" || t.surface == FullWidthBlankUtf8) c |= ClassSpace;
  if (t.pos2 == "括弧開") c |= ClassOpening;
  if (latin) c |= ClassLatin;
  if ((noun && t.pos2 != "数詞") || t.pos1 == "形状詞" || latin) c |= ClassNounLike;
  if (isHonorificWord(t.surface)) c |= ClassHonorific;
  if (t.pos2 == "句点" || t.pos2 == "読点" || t.surface == "？" || t.surface == "！") c |= ClassPunctuation;
  if (noun && t.goshu == "漢" && countCharacters(t.surface) == 1 && hasKanji(t.surface)) c |= ClassSingleKanji;
  // Signs of no particular kind; ・ stands apart, as the tables give it a blank.
  if ((c & ClassSymbol) && t.pos2 == "一般" && t.surface != "・" && t.surface != "･") c |= ClassJoinsNext;
  return c;
}

void classifyTokens(TokenTable& tokens) {
  for (Token& t : tokens) {
    if ((t.cls & ClassDone) == 0) t.cls = classOf(t);
  }
}
