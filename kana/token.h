// kana/token.h - one morpheme as the analyser gives it, and what the rules make of it.
//
// The rule layer works on vectors of these alone, so it runs (and is tested) without
// the analyser: a test or the fuzzer fills the fields by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct Token {
  std::string surface;  // print form, UTF-8, ASCII already widened
  std::string pos1;     // part of speech: 名詞 動詞 助詞 接尾辞 補助記号 ...
  std::string pos2;     // 普通名詞 固有名詞 数詞 格助詞 句点 ...
  std::string pos3;     // 人名 地名 助数詞 助数詞可能 ...
  std::string pos4;     // 姓 名 ...
  std::string cForm;    // conjugated form: 連用形-一般, 終止形-一般 ...
  std::string kana;     // spelling reading in katakana (トウキョウ); empty when unknown
  std::string pron;     // pronunciation in katakana (トーキョー)
  std::string goshu;    // word origin: 和 漢 外 混 固 記号
  std::string iForm;    // initial sound change: 濁音形 when the word is voiced at a seam
  bool known = false;   // the dictionary holds the word with a reading
  bool forced = false;  // reading and part of speech come from an entry of ours
  bool userEntry = false;  // that entry is the user's: the reading is not to be doubted
  std::size_t offset = 0;  // byte offset of the surface in its line
  // Other entries of the dictionary for the same span, as (kana, pron), when asked for.
  std::vector<std::pair<std::string, std::string>> otherReadings;

  // Filled by the rules.
  std::uint32_t cls = 0;  // WordClass bits (word_class.h)
  std::string braille;  // braille kana of the token (may hold U+3000 for a break inside)
  std::string reason;   // why the reading is doubtful, for the proofreading list; "" none
};

using TokenTable = std::vector<Token>;
