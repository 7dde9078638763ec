// tests/e2e/data_word_cases.h - typed text and the cells standard Japanese braille gives it,
// one table per rule: the words test checks the cells, the round-trip test that the text
// "/R" writes for them converts back to the same cells.
#pragma once

#include <span>
#include <string>

struct Word {
  std::string text;
  std::string cells;  // dot numbers, 0 a blank cell, "/" a line break
};

namespace cases {

inline const Word KanaInBrailleSpelling[] = {
      {"さくら", "156 146 15"},
      {"がっこー", "5 16 2 246 25"},
      {"トーキョー", "2345 25 4 246 25"},
      {"しんぶん", "1256 356 5 1346 356"},
      {"ぎゅーにゅー", "45 146 25 4 134 25"},
      {"ぴょんぴょん", "46 2346 356 46 2346 356"},
      {"ぢゃ", "45 135"},
      {"ヰ ヱ ヲ", "23 235 35"},
      {"わたしわ　ねこです", "3 135 1256 3 0 1234 246 5 12345 1456"},
      {"おかーさん", "24 16 25 156 356"},
};

inline const Word SpecialSoundsOfLoanWords[] = {
      {"パーティー", "6 136 25 4 1235 25"},
      {"ファイル", "26 136 12 145"},
      {"ウィンドウ", "26 12 356 5 2345 14"},
      {"ヴァイオリン", "256 136 12 24 125 356"},
      {"デュエット", "456 1345 124 2 2345"},
      {"チェック", "4 12345 2 146"},
      {"シェフ", "4 12456 1346"},
      {"ジェット", "45 12456 2 2345"},
      {"ディスク", "45 1235 1456 146"},
      {"トゥ ドゥ", "26 1345 256 1345"},
      {"クォーツ", "26 246 25 1345"},
      {"フュージョン", "46 346 25 45 2456 356"},
      {"ヴュ ヴョ テュ", "456 346 456 345 46 1345"},
      {"ｳｨｰﾝ", "26 12 25 356"},
      {"ｳﾞｪﾙﾃﾞｨ", "256 12346 145 45 1235"},
      {"ｷﾞｮｰｻﾞ", "45 246 25 5 156"},
};

inline const Word SmallKanaWithoutAFormOfTheirOwn[] = {
      {"ぁ ゃ ゎ", "1 34 3"},
      {"ヵ ヶ", "16 16"},  // ヶ is read か or が, never け
      {"ｧ ｮ", "1 345"},
};

inline const Word NumbersTakeOneNumberSignPerRun[] = {
      {"１２３", "3456 1 12 14"},
      {"２０２４ねん", "3456 12 245 12 145 1234 356"},
      {"３．１４", "3456 14 2 1 145"},
      {"１，０００", "3456 1 3 245 245 245"},
      {"１２　３４", "3456 1 12 0 3456 14 145"},
      {"３〜５", "3456 14 36 36 3456 15"},
      {"１０じ", "3456 1 245 5 1256"},
      {"３ねん", "3456 14 1234 356"},
      {"１．　", "3456 1 256 0 0 0"},
};

inline const Word HyphenCellBetweenANumberAndTheARaRowsOnly[] = {
      {"５えん", "3456 15 36 124 356"},
      {"４れつ", "3456 145 36 1245 1345"},
      {"１あ ２い ３う ４え ５お", "3456 1 36 1 3456 12 36 12 3456 14 36 14 3456 145 36 124 3456 15 36 24"},
      {"６ら ７り ８る ９れ ０ろ", "3456 124 36 15 3456 1245 36 125 3456 125 36 145 3456 24 36 1245 3456 245 36 245"},
      {"８０エン", "3456 125 245 36 124 356"},
      {"２ワ ３ﾘｬ ４か", "3456 12 3 3456 14 4 15 3456 145 16"},
};

inline const Word LettersTakeOneLetterSignPerRun[] = {
      {"ａ", "56 1"},
      {"ｃｍ", "56 14 134"},
      {"Ａ", "56 6 1"},
      {"Ｊａｐａｎ", "56 6 245 1 1234 1 1345"},
      {"ＮＨＫ", "56 6 6 1345 125 13"},
      {"ｉＰｈｏｎｅ", "56 24 6 1234 125 135 1345 15"},
      {"５ｋｇ", "3456 15 56 13 1245"},
      {"ｘ１", "56 1346 3456 1"},
      {"Ｔシャツ", "56 6 2345 36 4 156 1345"},
      {"ＡＤＬ　の", "56 6 6 1 145 123 0 234"},
      {"abc A z", "1 12 14 6 1 1356"},
    {"ABC NHK", "6 6 1 12 14 6 6 1345 125 13"},
    {"Tokyo AB", "6 2345 135 13 13456 135 6 6 1 12"},
      {"7 8 9 0", "1245 125 24 0"},
};

inline const Word PunctuationAndItsBlanks[] = {
      {"はい、いいえ", "136 12 56 0 12 12 124"},
      {"あめ。かぜ", "1 123456 256 0 0 16 5 12456"},
      {"「はい」", "36 136 12 36"},
      {"「はい。」", "36 136 12 256 36"},
      {"ほんと？」", "2346 356 2345 26 36"},
      {"『ほん』", "56 36 2346 356 36 23"},
      {"（かっこ）", "2356 16 2 246 2356"},
      {"いぬ・ねこ", "12 134 5 0 1234 246"},
      {"あっ！", "1 2 235 0 0"},
      {"そーか？", "2456 25 16 26 0 0"},
      {"あ……", "1 0 2 2 2 2 2 2"},
      {"※ ○ ×", "35 35 0 5 1356 5 123456"},
      {"1.12.14./", "1 12 14 /"},
      {"アイ↓ウ", "1 12 / 14"},
};

inline const Word DottedLineTakesABlankBeforeItWhereNoneStandsThere[] = {
      {"まって……。", "1356 2 12345 0 2 2 2 2 2 2 256 0 0"},
      {"あ‥", "1 0 2 2 2"},
      {"あ‥‥", "1 0 2 2 2 2 2 2"},
      {"まって　……", "1356 2 12345 0 2 2 2 2 2 2"},
      {"はい、…", "136 12 56 0 2 2 2"},
      {"「……」", "36 2 2 2 2 2 2 36"},
      {"（…）", "2356 2 2 2 2356"},
      {"『‥』", "56 36 2 2 2 36 23"},
      {"まって……ね", "1356 2 12345 0 2 2 2 2 2 2 0 1234"},  // a word after it: a blank
      {"あ……５", "1 0 2 2 2 2 2 2 0 3456 15"},
      {"あ・・・い", "1 0 2 2 2 0 12"},  // print ・・・ is a dotted line
      {"あ・・・・・・。", "1 0 2 2 2 2 2 2 256 0 0"},
};

inline const Word DashAndArrowsStandBetweenBlanks[] = {
      {"そーだ―と", "2456 25 5 135 0 25 25 0 2345"},
      {"そーだ　―　と", "2456 25 5 135 0 25 25 0 2345"},
      {"そーだ――と", "2456 25 5 135 0 25 25 0 2345"},
      {"いま―」", "12 1356 0 25 25 36"},
      {"「―あ", "36 25 25 0 1"},
    {"「―」（→）", "36 25 25 36 2356 25 25 135 2356"},
      {"みぎ→ひだり", "12356 5 126 0 25 25 135 0 1236 5 135 125"},
      {"ひだり←みぎ", "1236 5 135 125 0 246 25 25 0 12356 5 126"},
      {"あ、―い", "1 56 0 25 25 0 12"},  // the blank after 、 is the one before the dash
      {"あ。―い", "1 256 0 0 25 25 0 12"},
      {"「あ」―「い」", "36 1 36 0 25 25 0 36 12 36"},
      {"あ⇔い", "1 0 246 25 25 135 0 12"},
};

inline const Word StarsTakeABlankAfterThem[] = {
      {"※ちゅーい", "35 35 0 4 1345 25 12"},
      {"★　ほし", "35 35 0 2346 1256"},
      {"☆◎◇", "35 35 0 35 35 0 35 35 0"},
      {"◆ほし", "35 35 0 2346 1256"},
};

inline const Word QuestionAndExclamationMarksTakeTwoBlanksAtTheEndOfASentence[] = {
      {"ほんと？", "2346 356 2345 26 0 0"},
      {"ほんと？　うん", "2346 356 2345 26 0 0 14 356"},
      {"ほんと？　　うん", "2346 356 2345 26 0 0 0 14 356"},
      {"えっ？ほんと", "124 2 26 0 2346 356 2345"},
      {"ほんと？」", "2346 356 2345 26 36"},
      {"ほんと？↓うん", "2346 356 2345 26 0 0 / 14 356"},
      {"やった！", "34 2 135 235 0 0"},
      {"やった！　うん", "34 2 135 235 0 0 14 356"},
      {"やった！ね", "34 2 135 235 0 1234"},
      {"やった！）", "34 2 135 235 2356"},
      {"ほんと！？", "2346 356 2345 235 26 0 0"},  // doubled marks: no blank between
      {"え？？　うん", "124 26 26 0 0 14 356"},
      {"「ほんと！？」", "36 2346 356 2345 235 26 36"},
      {"“Ｎｏ！”", "236 6 1345 135 235 356"},  // no blank before the closing mark
};

inline const Word NumbersSideBySideEachTakeTheirNumberSign[] = {
      {"２・３にち", "3456 12 3456 14 123 1235"},
      {"２，３にん", "3456 12 3456 14 123 356"},
      {"１，２３", "3456 1 3456 12 14"},
      {"１２，３４５，６７８", "3456 1 12 3 14 145 15 3 124 1245 125"},
      {"１，０００えん", "3456 1 3 245 245 245 36 124 356"},
      {"２♯３", "3456 12 3456 14"},  // the number sign written by hand
      {"１／２", "3456 1 34 3456 12"},  // the slash between digits: the next number has its sign
      {"あ・い", "1 5 0 12"},
      {"２・あ", "3456 12 5 0 1"},
};

inline const Word LowerCaseAfterARunOfCapitalsTakesTheLetterSignAgain[] = {
      {"ＣＤｓ", "56 6 6 14 145 56 234"},
      {"ＮＨＫ", "56 6 6 1345 125 13"},
      {"ＭｃＤｏｎａｌｄ", "56 6 134 14 6 145 135 1345 1 123 145"},
      {"ｉＰｈｏｎｅ", "56 24 6 1234 125 135 1345 15"},
      {"ＯＫ　Ｊａｐａｎ", "56 6 6 135 13 0 56 6 245 1 1234 1 1345"},
};

inline const Word BracketsAndQuotationMarks[] = {
      {"《ほん》", "56 36 2346 356 36 23"},
      {"【ほん】", "5 36 2346 356 36 2"},
      {"〈ほん〉", "5 2356 2346 356 2356 2"},
      {"〔ほん〕［ほん］", "5 2356 2346 356 2356 2 5 2356 2346 356 2356 2"},
      {"“ｐｅｎ”", "236 1234 15 1345 356"},
      {"‘Ｉｔ’", "236 6 24 2345 356"},
      {"“ＮＨＫ”", "236 6 6 1345 125 13 356"},
      {"“I　am”", "236 6 24 0 1 134 356"},
    {"“Ｉ　ａｍ”　ｃｍ", "236 6 24 0 1 134 356 0 56 14 134"},
    {"“ＮＨＫ　ｎｅｗｓ”", "236 6 6 1345 125 13 0 1345 15 2456 234 356"},
      {"“Ｉ’ｍ”", "236 6 24 3 134 356"},  // inside: the apostrophe and English comma and full stop
      {"“ｙｅｓ，　ｎｏ．”", "236 13456 15 234 2 0 1345 135 256 356"},
      {"“はい”と", "36 136 12 36 2345"},  // around Japanese text: カギ
      {"“ａ＠ｂ．ｊｐ”", "236 1 4 12 256 245 1234 356"},  // a mail address: the at sign of computer braille
};

inline const Word PrintSignsAndHiddenLetters[] = {
      {"ほん＊", "2346 356 56 23"},
      {"＃＠＾＿", ""},  // no braille form: dropped and reported
      {"●▲■", "5 1356 5 12356 5 13456"},
      {"○△□×", "5 1356 5 12356 5 13456 5 123456"},
};

inline const Word IterationMarksRepeatTheKanaBeforeThem[] = {
      {"こゝろ", "246 246 245"},
      {"いすゞ", "12 1456 5 1456"},
      {"たゞ", "135 5 135"},
      {"ハヽ", "136 136"},
      {"ホヾ", "2346 5 2346"},
      {"１ゝ", "3456 1"},  // nothing to repeat
};

struct Table {
  const char* name;
  std::span<const Word> words;
};

inline const Table All[] = {
    {"KanaInBrailleSpelling", KanaInBrailleSpelling},
    {"SpecialSoundsOfLoanWords", SpecialSoundsOfLoanWords},
    {"SmallKanaWithoutAFormOfTheirOwn", SmallKanaWithoutAFormOfTheirOwn},
    {"NumbersTakeOneNumberSignPerRun", NumbersTakeOneNumberSignPerRun},
    {"HyphenCellBetweenANumberAndTheARaRowsOnly", HyphenCellBetweenANumberAndTheARaRowsOnly},
    {"LettersTakeOneLetterSignPerRun", LettersTakeOneLetterSignPerRun},
    {"PunctuationAndItsBlanks", PunctuationAndItsBlanks},
    {"DottedLineTakesABlankBeforeItWhereNoneStandsThere", DottedLineTakesABlankBeforeItWhereNoneStandsThere},
    {"DashAndArrowsStandBetweenBlanks", DashAndArrowsStandBetweenBlanks},
    {"StarsTakeABlankAfterThem", StarsTakeABlankAfterThem},
    {"QuestionAndExclamationMarksTakeTwoBlanksAtTheEndOfASentence", QuestionAndExclamationMarksTakeTwoBlanksAtTheEndOfASentence},
    {"NumbersSideBySideEachTakeTheirNumberSign", NumbersSideBySideEachTakeTheirNumberSign},
    {"LowerCaseAfterARunOfCapitalsTakesTheLetterSignAgain", LowerCaseAfterARunOfCapitalsTakesTheLetterSignAgain},
    {"BracketsAndQuotationMarks", BracketsAndQuotationMarks},
    {"PrintSignsAndHiddenLetters", PrintSignsAndHiddenLetters},
    {"IterationMarksRepeatTheKanaBeforeThem", IterationMarksRepeatTheKanaBeforeThem},
};

}  // namespace cases
