// kana/numbers.h - numbers: digit runs, kanji numerals, counters and dates.
#pragma once

#include <string>

#include "kana/token.h"

// The digits of a kanji numeral (三百 → ３００, 二〇二四 → ２０２４), with 万 億 兆 kept as
// kana and a blank before the next group (五万四千 → ５マン　４０００); "" when text is no
// kanji numeral.
std::string kanjiNumeralDigits(const std::string& text);
// Full-width digits of five or more without commas, grouped by 万 億 兆 in the same way.
std::string groupLongDigits(const std::string& digits);

// Joins the number tokens of a read sentence into one token each and spells them as the
// braille page wants: digits (kanji numerals turned into digits, unless a native counter
// such as つ or 日 read カ follows), the reading of a counter after them by the last digit
// (３ボン, ６プン), and the days 2 to 10, 14, 20 and 24 of a month in kana (フツカ).
void foldNumbers(TokenTable& tokens);
