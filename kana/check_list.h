// kana/check_list.h - the proofreading list: words whose reading may be wrong.
#pragma once

#include <cstddef>
#include <string>

#include "kana/token.h"

// Notes a reason on tokens the list should name: kanji words with several common
// readings (今日 明日 日本 方 人気 上手 十分 大分 何 ...), unless a rule has set one.
void markAmbiguous(Token& token);

// One line of the list: "LINE:COLUMN<TAB>print word<TAB>reading<TAB>why", UTF-8.
std::string checkLine(long line, std::size_t column, const Token& token);
