// kana/rules.cpp - the whole rule layer on a sentence's token table.
#include "kana/rules.h"

#include <string_view>

#include "kana/kana_text.h"
#include "kana/numbers.h"
#include "kana/reading.h"
#include "kana/units.h"
#include "kana/word_class.h"

namespace {

// The dictionary sometimes gives the voiced compound form of a word (川 ガワ) where no
// word stands before it to be compounded with.
void unvoiceLoneForms(TokenTable& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.forced || (t.iForm != "濁音形" && t.iForm != "半濁音形")) continue;
    const bool joined = i > 0 && (isNounLike(tokens[i - 1]) || isPrefix(tokens[i - 1]) || isNumber(tokens[i - 1]) ||
                                  isSuffix(tokens[i - 1]) || isVerb(tokens[i - 1]));
    if (joined) continue;
    const std::string plain = unvoiceFirst(t.braille);
    if (plain != t.braille && t.reason.empty()) t.reason = "rule";
    t.braille = plain;
  }
}

// 何 is ナニ before を が に へ も か から まで より, ナン before the rest (ナンノ, ナンデス,
// ナンド); the dictionary gives ナン everywhere.
void readNani(TokenTable& tokens) {
  static constexpr std::string_view NaniBefore[] = {"を", "が", "に", "へ", "も", "か", "から", "まで", "より"};
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.surface != "何" || t.forced || !isParticle(tokens[i + 1])) continue;
    for (std::string_view particle : NaniBefore) {
      if (tokens[i + 1].surface == particle) t.braille = "ナニ";
    }
  }
}

// A day of the week in brackets after a date: （月） is ゲツ, not the counter ガツ.
void readWeekdays(TokenTable& tokens) {
  static constexpr struct { std::string_view day, reading; } Days[] = {
      {"月", "ゲツ"}, {"火", "カ"}, {"水", "スイ"}, {"木", "モク"}, {"金", "キン"}, {"土", "ド"}, {"日", "ニチ"}};
  for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
    if (tokens[i - 1].surface != "（" || tokens[i + 1].surface != "）" || tokens[i].forced) continue;
    for (const auto& d : Days) {
      if (tokens[i].surface == d.day) tokens[i].braille = d.reading;
    }
  }
}

// A noun the next word can be compounded with (not a number, letters or a name).
bool isCompoundingNoun(const Token& t) { return isNounLike(t) && !isLatin(t) && !isPersonName(t); }
bool isTwoKanjiSino(const Token& t) { return t.goshu == "漢" && countCharacters(t.surface) >= 2 && hasKanji(t.surface); }

void voice(Token& t, const char* reading) {
  t.braille = reading;
  t.iForm = "濁音形";  // joins the element before it
  if (t.reason.empty()) t.reason = "rule";
}

// Common second elements the dictionary reads alone where a compound voices them (連濁):
// 日 after a noun (タンジョービ, シメキリビ), 口 (ヒジョーグチ, カイサツグチ) and the plural 方
// after a person (センセイガタ, ミナサマガタ, アナタガタ). Words that keep the plain form
// (祝祭日) are entries of the exception table.
void voiceSecondElements(TokenTable& tokens) {
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    const Token& prev = tokens[i - 1];
    if (t.forced || (t.pos1 != "名詞" && t.pos1 != "接尾辞")) continue;
    if (t.surface == "日" && isCompoundingNoun(prev)) {
      if (t.braille == "ヒ" || ((t.braille == "ニチ" || t.braille == "ジツ") && isTwoKanjiSino(prev))) voice(t, "ビ");
    } else if (t.surface == "口" && t.braille == "クチ" && isCompoundingNoun(prev)) {
      voice(t, "グチ");
    } else if (t.surface == "通り" && t.braille == "トオリ" && isCompoundingNoun(prev)) {
      voice(t, "ドオリ");  // コクサイドオリ, オオドオリ
    } else if (t.surface == "方") {
      const bool person = isHonorific(prev) || prev.pos1 == "代名詞";
      if ((t.braille == "カタ" && (person || (isCompoundingNoun(prev) && prev.pos2 == "普通名詞"))) ||
          (t.braille == "ホー" && isHonorific(prev))) {
        voice(t, "ガタ");
        t.pos1 = "接尾辞";  // the plural suffix: it attaches after a pronoun too (アナタガタ)
        t.pos2 = "名詞的";
        t.cls = classOf(t);
      }
    }
  }
}

// 前 before an office is the prefix ゼン (ゼンカイチョー, ゼンシュショー); the dictionary
// reads it マエ, as in 駅の前.
bool isOffice(const Token& t) {
  static constexpr std::string_view Offices[] = {"首相", "知事", "大臣", "総理", "大統領", "監督", "議員", "総裁",
                                                 "理事", "委員", "代表", "会頭", "主将", "政権", "内閣"};
  if (t.goshu != "漢" || !isNounLike(t) || t.forced) return false;
  if (t.surface.size() >= 3 && t.surface.compare(t.surface.size() - 3, 3, "長") == 0) return true;
  for (std::string_view office : Offices) {
    if (t.surface == office) return true;
  }
  return false;
}

void readFormerTitles(TokenTable& tokens) {
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.forced || t.surface != "前" || t.braille != "マエ" || !isOffice(tokens[i + 1])) continue;
    if (i > 0 && (isNounLike(tokens[i - 1]) || isNumber(tokens[i - 1]) || isSuffix(tokens[i - 1]) ||
                  isCounter(tokens[i - 1]) || isPrefix(tokens[i - 1]))) {
      continue;  // ３ネン　マエ, エキマエ: after a word it is the noun
    }
    t.braille = "ゼン";
    t.pos1 = "接頭辞";
    t.pos2 = t.pos3 = "";
    t.cls = classOf(t);
    t.reason = "rule";
  }
}

// 言う keeps イ in every form (イウ, イウナラ); the dictionary spells some forms ユウ.
void readIu(Token& t) {
  if (t.forced || !isVerb(t) || t.surface.compare(0, 3, "言") != 0 || t.kana.compare(0, 3, "ユ") != 0) return;
  t.braille = alignReading("イ" + t.kana.substr(3), t.pron);
}

// The dictionary cuts Nでしなさい as でし (です) + なさい, but です has no form before なさい:
// it is the particle で and し (する), and シナサイ is one word (ジブンデ　シナサイ).
void splitDeShi(TokenTable& tokens) {
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.forced || t.surface != "でし" || t.pos1 != "助動詞" || tokens[i + 1].pos1 != "動詞" ||
        tokens[i + 1].surface.compare(0, 6, "なさ") != 0) {
      continue;
    }
    Token shi = t;
    shi.surface = "し";
    shi.pos1 = "動詞";
    shi.pos2 = "非自立可能";
    shi.cForm = "連用形-一般";
    shi.kana = shi.pron = "シ";
    shi.offset = t.offset + 3;
    shi.cls = 0;
    t.surface = "で";
    t.pos1 = "助詞";
    t.pos2 = "格助詞";
    t.cForm.clear();
    t.kana = t.pron = "デ";
    t.cls = 0;
    tokens.insert(tokens.begin() + static_cast<long>(i) + 1, std::move(shi));
  }
}

// The characters of a web or mail address besides letters and digits.
bool isAddressSign(char32_t c) {
  return c == U'：' || c == U'／' || c == U'．' || c == U'＠' || c == U'－' || c == U'＿' || c == U'～' ||
         c == U'％' || c == U'？' || c == U'＝' || c == U'＆' || c == U'＃' || c == U'＋';
}
bool isAddressCharacter(char32_t c) { return isFullWidthLetter(c) || isFullWidthDigit(c) || isAddressSign(c); }

bool looksLikeAddress(const std::string& text) {
  const std::size_t at = text.find("＠");
  const bool mail = at != std::string::npos && at > 0 && at + 3 < text.size();
  return mail || text.rfind("ｈｔｔｐ", 0) == 0 || text.rfind("ｗｗｗ．", 0) == 0 || text.find("：／／") != std::string::npos;
}

// A web or mail address is one word, written in the foreign quotation marks as English
// text is: its ． is the English full stop, no sentence end, and its ＠ stays
// (“ｉｎｆｏ＠ｅｘａｍｐｌｅ．ｊｐ”).
void joinAddresses(TokenTable& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    // Every character of an address is a full-width form, U+FF01 on: EF in UTF-8.
    if (tokens[i].surface.empty() || static_cast<unsigned char>(tokens[i].surface[0]) != 0xEF) continue;
    std::size_t end = i;
    std::string joined;
    while (end < tokens.size() && !tokens[end].forced && !tokens[end].surface.empty() &&
           allCharacters(tokens[end].surface, isAddressCharacter)) {
      joined += tokens[end++].surface;
    }
    while (end > i + 1 && (joined.size() >= 3 && joined.compare(joined.size() - 3, 3, "．") == 0)) {
      joined.resize(joined.size() - 3);  // a full stop after the address ends the sentence
      --end;
    }
    if (end <= i + 1 || !looksLikeAddress(joined)) continue;
    Token& t = tokens[i];
    t.surface = joined;
    t.pos1 = "名詞";
    t.pos2 = "普通名詞";
    t.pos3 = t.pos4 = "";
    t.pron.clear();
    t.goshu = "外";
    t.kana = "“" + joined + "”";
    t.known = t.forced = true;  // read as written, never merged into a compound
    t.cls = ClassDone | ClassLatin | ClassNounLike;
    tokens.erase(tokens.begin() + static_cast<long>(i) + 1, tokens.begin() + static_cast<long>(end));
  }
}

// Signs no braille table writes, in the words the text is read with. ％ and ℃ count
// what goes before them (５０パーセント, ２５ド).
void readSigns(TokenTable& tokens) {
  static constexpr struct { std::string_view sign, reading; bool counts; } Signs[] = {
      {"％", "パーセント", true}, {"℃", "ド", true}, {"‰", "パーミル", true}, {"＋", "プラス", false},
      {"＝", "イコール", false}, {"＆", "アンド", false}, {"＃", "シャープ", false}, {"＠", "アット", false},
  };
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.forced || t.surface.size() != 3) continue;  // each sign is one character of three bytes
    // A minus before a number that follows no number: マイナス５ド, attached as a prefix.
    if ((t.surface == "－" || t.surface == "−") && i + 1 < tokens.size() && isNumber(tokens[i + 1]) &&
        (i == 0 || !isNumber(tokens[i - 1]))) {
      t.braille = "マイナス";
      t.pos1 = "接頭辞";
      t.pos2 = t.pos3 = "";
      t.cls = classOf(t);
      continue;
    }
    for (const auto& sign : Signs) {
      if (t.surface != sign.sign) continue;
      t.braille = sign.reading;
      t.pos1 = "名詞";
      t.pos2 = "普通名詞";
      t.pos3 = sign.counts ? "助数詞可能" : "";
      t.cls = classOf(t);
    }
  }
}

bool hasKanjiIn(const Token& t) { return hasKanji(t.surface); }

// A reading printed after a word, in ruby 《》 or in （） as hiragana, replaces the
// reading of the kanji before it and is written once: 小鳥遊《たかなし》 タカナシ. The run of
// kanji words it reads starts after ｜ where one is printed.
void readPrintedReadings(TokenTable& tokens) {
  for (std::size_t open = 1; open < tokens.size(); ++open) {
    const bool ruby = tokens[open].surface == "《";
    if (!ruby && tokens[open].surface != "（") continue;
    std::size_t close = open + 1;
    std::string inner;
    while (close < tokens.size() && tokens[close].surface != (ruby ? "》" : "）") && close - open <= 8) {
      inner += tokens[close++].surface;
    }
    if (close >= tokens.size() || tokens[close].surface != (ruby ? "》" : "）") || inner.empty()) continue;
    if (!(ruby ? allCharacters(inner, [](char32_t c) { return isHiragana(c) || isKatakana(c); })
               : allCharacters(inner, isHiragana))) {
      continue;
    }
    std::size_t first = open;
    // The digits of a kanji word belong to it (２０日《はつか》).
    while (first > 0 && (hasKanjiIn(tokens[first - 1]) || isNumber(tokens[first - 1])) && !tokens[first - 1].forced) --first;
    if (first == open) continue;
    const bool bar = first > 0 && (tokens[first - 1].surface == "｜" || tokens[first - 1].surface == "|");
    std::string kana, braille;
    for (std::size_t k = first; k < open; ++k) {
      kana += tokens[k].kana;
      braille += tokens[k].braille;
    }
    const std::string reading = toKatakana(inner);
    Token& word = tokens[first];
    for (std::size_t k = first + 1; k < open; ++k) word.surface += tokens[k].surface;
    // The dictionary's reading when it is the same word: it knows the long vowels.
    word.braille = reading == kana ? braille : reading;
    if (word.braille != braille) word.reason = "rule";
    word.forced = true;
    if (isNumber(word)) {
      word.pos2 = "普通名詞";
      word.cls = classOf(word);
    }
    tokens.erase(tokens.begin() + static_cast<long>(first) + 1, tokens.begin() + static_cast<long>(close) + 1);
    if (bar) {
      tokens.erase(tokens.begin() + static_cast<long>(first) - 1);
      --first;
    }
    open = first;
  }
}

// Colloquial readings the dictionary gives a word on its own: 姉 ネエ, 兄 ニイ are アネ,
// アニ unless a title follows (ネエサン, ニイチャン).
void readPlainKinship(TokenTable& tokens) {
  static constexpr struct { std::string_view surface, colloquial, plain; } Words[] = {
      {"姉", "ネエ", "アネ"}, {"兄", "ニイ", "アニ"}};
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.surface.size() != 3) continue;
    const bool titled = i + 1 < tokens.size() && isSuffix(tokens[i + 1]);
    for (const auto& w : Words) {
      if (t.forced || titled || t.surface != w.surface || t.braille != w.colloquial) continue;
      t.braille = w.plain;
      t.reason = "rule";
    }
  }
}

// Quantities the dictionary reads as adverbs: 一杯 between a noun and a verb counts (コーヒー　１パイ),
// 十分 before a word of time is minutes (１０プン　ゴ). Elsewhere the reading stays, and
// the word is among the doubtful ones of the check list.
void readQuantities(TokenTable& tokens) {
  static constexpr std::string_view TimeAfter[] = {"後", "前", "間", "ほど", "おき", "ごと", "以内", "以上", "経っ", "たっ"};
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.forced || t.surface.size() != 6) continue;
    // A count has a verb after it (コーヒー一杯飲む); お腹一杯だ is full.
    if (t.surface == "一杯" && i > 0 && isNounLike(tokens[i - 1]) && !isNumber(tokens[i - 1]) && t.braille == "イッパイ" &&
        i + 1 < tokens.size() && isVerb(tokens[i + 1])) {
      t.braille = "１パイ";
      t.reason = "rule";
    } else if (t.surface == "十分" && i + 1 < tokens.size() && t.braille == "ジューブン") {
      for (std::string_view after : TimeAfter) {
        if (tokens[i + 1].surface == after) {
          t.braille = "１０プン";
          t.reason = "rule";
        }
      }
    }
  }
}

bool isKatakanaWord(const Token& t) { return !t.surface.empty() && allCharacters(t.surface, isKatakana); }

// The ・ between the parts of a name or a loanword in katakana is no 中点 in braille but
// the blank between words (マイケル　ジャクソン).
void blankKatakanaMiddleDots(TokenTable& tokens) {
  for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
    Token& t = tokens[i];
    if ((t.surface != "・" && t.surface != "･") || !isKatakanaWord(tokens[i - 1]) || !isKatakanaWord(tokens[i + 1])) continue;
    t.braille = FullWidthBlankUtf8;
    t.pos1 = "空白";
    t.pos2.clear();
    t.cls = classOf(t);
  }
}

}  // namespace

std::vector<std::string> applyRules(TokenTable& tokens, const WordList& words) {
  words.applyToTokens(tokens);
  joinAddresses(tokens);
  splitDeShi(tokens);
  classifyTokens(tokens);
  for (Token& token : tokens) {
    readToken(token);
    readIu(token);
  }
  readSigns(tokens);
  readPrintedReadings(tokens);
  readPlainKinship(tokens);
  readQuantities(tokens);
  blankKatakanaMiddleDots(tokens);
  unvoiceLoneForms(tokens);
  voiceSecondElements(tokens);
  readFormerTitles(tokens);
  readNani(tokens);
  readWeekdays(tokens);
  foldNumbers(tokens);
  return divideUnits(tokens);
}
