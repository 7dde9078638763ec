// tests/tables/foreign_quotation_test.cpp - letters inside a foreign quotation become half-width.
#include "tables/foreign_quotation.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/bounded.h"
#include "frame/run_state.h"
#include "support/sjis.h"

TEST(ForeignQuotation, LettersFromTheOpeningToTheClosingMarkBecomeHalfWidth) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"ｃｍ“Ｉ　ａｍ”ｃｍ", "ｃｍ“I　am”ｃｍ"},
      {"‘Ｎｏ’　“Ｚｚ", "‘No’　“Zz"},       // an open quotation runs to the end of the line
      {"“ａ’ｂ”ｃ", "“a'b”ｃ"},             // ’ inside “ is the apostrophe
      {"“ａ，　ｂ．”", "“a2.　b>”"},        // the English comma (dot 2) and full stop (the mark > of 256)
      {"”ａ“ｂ“ｃ”ｄ", "”ａ“b“c”ｄ"},         // a second opening mark inside changes nothing
      {"“１ｚ”", "“１z”"},                  // only letters change
      {"“ａはｂ”。‘ｃ’", "「ａはｂ」。‘c’"},  // around Japanese text: カギ, its letters kept
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    char line[WorkLineSize];
    copyBounded(line, sjis(c.in).c_str());
    halveQuotedLetters(line);
    EXPECT_EQ(sjis(c.out), std::string(line));
  }
}
