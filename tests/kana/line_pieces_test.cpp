// tests/kana/line_pieces_test.cpp - where a very long line is cut for the analyser.
#include "kana/line_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string joined(const std::vector<std::string_view>& pieces, const char* between) {
  std::string text;
  for (std::size_t i = 0; i < pieces.size(); ++i) text += std::string(i > 0 ? between : "") + std::string(pieces[i]);
  return text;
}

}  // namespace

TEST(LinePieces, CutsBetweenSentencesOutsideBracketsAndNeverInsideANumberOrWord) {
  // The limit in bytes (three a character here); "|" marks the cuts expected.
  const struct { std::size_t limit; const char* line; const char* pieces; } cases[] = {
      {100, "アメ。ハレ。", "アメ。ハレ。"},                                   // it fits: one piece
      {27, "アメガフル。カゼガフク。ユキ。", "アメガフル。|カゼガフク。ユキ。"},  // the last end that fits
      {33, "アメ。「ハレ。クモリ。」トイウ。", "アメ。|「ハレ。クモリ。」|トイウ。"},  // not inside the bracket
      {24, "アメ？！」トキク。カゼ。", "アメ？！」|トキク。カゼ。"},              // ？！ and the closer stay behind it
      {30, "「アメ。ハレ。クモリ。ユキ。」", "「アメ。ハレ。|クモリ。ユキ。」"},  // no end outside: one inside
      {27, "ヤク３．１４メートル。ソレデ", "ヤク３．１４メート|ル。ソレデ"},      // a decimal point is no end
      {36, "ｅｘａｍｐｌｅ．ｃｏｍ　アイウ", "ｅｘａｍｐｌｅ．ｃｏｍ|　アイウ"},  // nor a dot inside a word
      {24, "３，０００エン、ソシテアイウ", "３，０００エン、|ソシテアイウ"},      // behind 、 not inside ３，０００
      {24, "アメガ　フル　カゼガフク", "アメガ　フル|　カゼガフク"},            // before the last blank
      {18, "アイ１２３４５６", "アイ|１２３４５６"},                          // no cut inside digits
      {12, "アイウキャ", "アイウ|キャ"},                                      // nor before a small kana
      {12, "１２３４５６７８", "１２３４|５６７８"},                            // digits alone: cut all the same
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::vector<std::string_view> pieces = splitSentences(c.line, c.limit);
    EXPECT_EQ(c.pieces, joined(pieces, "|"));
    for (std::string_view piece : pieces) EXPECT_LE(piece.size(), c.limit);
  }
}

TEST(LinePieces, ALongLineIsCutWholeAndBoundedWhateverItHolds) {
  const std::string sentence = "「キョーワ　アメ。」トイッタ。";
  const struct { const char* what; std::string line; } cases[] = {
      {"sentences", [&] { std::string s; for (int i = 0; i < 2000; ++i) s += sentence; return s; }()},
      {"no end", std::string(60000, 'a')},
      {"an unclosed bracket", "「" + [&] { std::string s; for (int i = 0; i < 2000; ++i) s += "アメ。"; return s; }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string_view> pieces = splitSentences(c.line, PieceLimit);
    EXPECT_EQ(c.line, joined(pieces, ""));
    EXPECT_GT(pieces.size(), 1u);
    for (std::string_view piece : pieces) EXPECT_LE(piece.size(), PieceLimit);
    // Whole sentences where there are such: each piece ends where one does.
    if (c.what == std::string("sentences")) {
      for (std::string_view piece : pieces) EXPECT_EQ(0u, piece.size() % sentence.size());
    }
  }
}
