// tests/e2e/data_roundtrip_test.cpp - kana through "/N" and "/R" with the shipped tables:
// every kana form the full-width table knows comes back as the katakana a reader expects.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "e2e/data_word_cases.h"
#include "platform/shift_jis.h"
#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

// One sound in its three spellings ("" where Shift-JIS or half-width katakana has none) and
// the katakana that "/R" shows for it; shown is the katakana itself unless given.
struct KanaForm {
  const char* katakana;
  const char* hiragana;
  const char* halfWidth;
  const char* shown = nullptr;
};

const KanaForm Forms[] = {
    {"キャ", "きゃ", "ｷｬ"}, {"キュ", "きゅ", "ｷｭ"}, {"キョ", "きょ", "ｷｮ"}, {"シャ", "しゃ", "ｼｬ"},
    {"シュ", "しゅ", "ｼｭ"}, {"ショ", "しょ", "ｼｮ"}, {"チャ", "ちゃ", "ﾁｬ"}, {"チュ", "ちゅ", "ﾁｭ"},
    {"チョ", "ちょ", "ﾁｮ"}, {"ニャ", "にゃ", "ﾆｬ"}, {"ニュ", "にゅ", "ﾆｭ"}, {"ニョ", "にょ", "ﾆｮ"},
    {"ヒャ", "ひゃ", "ﾋｬ"}, {"ヒュ", "ひゅ", "ﾋｭ"}, {"ヒョ", "ひょ", "ﾋｮ"}, {"ミャ", "みゃ", "ﾐｬ"},
    {"ミュ", "みゅ", "ﾐｭ"}, {"ミョ", "みょ", "ﾐｮ"}, {"リャ", "りゃ", "ﾘｬ"}, {"リュ", "りゅ", "ﾘｭ"},
    {"リョ", "りょ", "ﾘｮ"}, {"ギャ", "ぎゃ", "ｷﾞｬ"}, {"ギュ", "ぎゅ", "ｷﾞｭ"}, {"ギョ", "ぎょ", "ｷﾞｮ"},
    {"ジャ", "じゃ", "ｼﾞｬ"}, {"ジュ", "じゅ", "ｼﾞｭ"}, {"ジョ", "じょ", "ｼﾞｮ"}, {"ヂャ", "ぢゃ", "ﾁﾞｬ"},
    {"ヂュ", "ぢゅ", "ﾁﾞｭ"}, {"ヂョ", "ぢょ", "ﾁﾞｮ"}, {"ビャ", "びゃ", "ﾋﾞｬ"}, {"ビュ", "びゅ", "ﾋﾞｭ"},
    {"ビョ", "びょ", "ﾋﾞｮ"}, {"ピャ", "ぴゃ", "ﾋﾟｬ"}, {"ピュ", "ぴゅ", "ﾋﾟｭ"}, {"ピョ", "ぴょ", "ﾋﾟｮ"},
    {"イェ", "いぇ", "ｲｪ"}, {"キェ", "きぇ", "ｷｪ"}, {"シェ", "しぇ", "ｼｪ"}, {"チェ", "ちぇ", "ﾁｪ"},
    {"ニェ", "にぇ", "ﾆｪ"}, {"ヒェ", "ひぇ", "ﾋｪ"}, {"ミェ", "みぇ", "ﾐｪ"}, {"リェ", "りぇ", "ﾘｪ"},
    {"スィ", "すぃ", "ｽｨ"}, {"ティ", "てぃ", "ﾃｨ"}, {"ギェ", "ぎぇ", "ｷﾞｪ"}, {"ジェ", "じぇ", "ｼﾞｪ"},
    {"ヂェ", "ぢぇ", "ﾁﾞｪ"}, {"ビェ", "びぇ", "ﾋﾞｪ"}, {"ズィ", "ずぃ", "ｽﾞｨ"}, {"ディ", "でぃ", "ﾃﾞｨ"},
    {"ピェ", "ぴぇ", "ﾋﾟｪ"}, {"テュ", "てゅ", "ﾃｭ"}, {"フュ", "ふゅ", "ﾌｭ"}, {"フョ", "ふょ", "ﾌｮ"},
    {"デュ", "でゅ", "ﾃﾞｭ"}, {"ヴュ", "", "ｳﾞｭ"}, {"ヴョ", "", "ｳﾞｮ"}, {"ウィ", "うぃ", "ｳｨ"},
    {"ウェ", "うぇ", "ｳｪ"}, {"ウォ", "うぉ", "ｳｫ"}, {"クァ", "くぁ", "ｸｧ"}, {"クィ", "くぃ", "ｸｨ"},
    {"クェ", "くぇ", "ｸｪ"}, {"クォ", "くぉ", "ｸｫ"}, {"ツァ", "つぁ", "ﾂｧ"}, {"ツィ", "つぃ", "ﾂｨ"},
    {"ツェ", "つぇ", "ﾂｪ"}, {"ツォ", "つぉ", "ﾂｫ"}, {"トゥ", "とぅ", "ﾄｩ"}, {"ファ", "ふぁ", "ﾌｧ"},
    {"フィ", "ふぃ", "ﾌｨ"}, {"フェ", "ふぇ", "ﾌｪ"}, {"フォ", "ふぉ", "ﾌｫ"}, {"グァ", "ぐぁ", "ｸﾞｧ"},
    {"グィ", "ぐぃ", "ｸﾞｨ"}, {"グェ", "ぐぇ", "ｸﾞｪ"}, {"グォ", "ぐぉ", "ｸﾞｫ"}, {"ドゥ", "どぅ", "ﾄﾞｩ"},
    {"ヴァ", "", "ｳﾞｧ"}, {"ヴィ", "", "ｳﾞｨ"}, {"ヴェ", "", "ｳﾞｪ"}, {"ヴォ", "", "ｳﾞｫ"}, {"ア", "あ", "ｱ"},
    {"イ", "い", "ｲ"}, {"ウ", "う", "ｳ"}, {"エ", "え", "ｴ"}, {"オ", "お", "ｵ"}, {"カ", "か", "ｶ"},
    {"キ", "き", "ｷ"}, {"ク", "く", "ｸ"}, {"ケ", "け", "ｹ"}, {"コ", "こ", "ｺ"}, {"サ", "さ", "ｻ"},
    {"シ", "し", "ｼ"}, {"ス", "す", "ｽ"}, {"セ", "せ", "ｾ"}, {"ソ", "そ", "ｿ"}, {"タ", "た", "ﾀ"},
    {"チ", "ち", "ﾁ"}, {"ツ", "つ", "ﾂ"}, {"テ", "て", "ﾃ"}, {"ト", "と", "ﾄ"}, {"ナ", "な", "ﾅ"},
    {"ニ", "に", "ﾆ"}, {"ヌ", "ぬ", "ﾇ"}, {"ネ", "ね", "ﾈ"}, {"ノ", "の", "ﾉ"}, {"ハ", "は", "ﾊ"},
    {"ヒ", "ひ", "ﾋ"}, {"フ", "ふ", "ﾌ"}, {"ヘ", "へ", "ﾍ"}, {"ホ", "ほ", "ﾎ"}, {"マ", "ま", "ﾏ"},
    {"ミ", "み", "ﾐ"}, {"ム", "む", "ﾑ"}, {"メ", "め", "ﾒ"}, {"モ", "も", "ﾓ"}, {"ヤ", "や", "ﾔ"},
    {"ユ", "ゆ", "ﾕ"}, {"ヨ", "よ", "ﾖ"}, {"ラ", "ら", "ﾗ"}, {"リ", "り", "ﾘ"}, {"ル", "る", "ﾙ"},
    {"レ", "れ", "ﾚ"}, {"ロ", "ろ", "ﾛ"}, {"ワ", "わ", "ﾜ"}, {"ヰ", "ゐ", ""}, {"ヱ", "ゑ", ""},
    {"ヲ", "を", "ｦ"}, {"ン", "ん", "ﾝ"}, {"ッ", "っ", "ｯ"}, {"ー", "", "ｰ"}, {"ガ", "が", "ｶﾞ"},
    {"ギ", "ぎ", "ｷﾞ"}, {"グ", "ぐ", "ｸﾞ"}, {"ゲ", "げ", "ｹﾞ"}, {"ゴ", "ご", "ｺﾞ"}, {"ザ", "ざ", "ｻﾞ"},
    {"ジ", "じ", "ｼﾞ"}, {"ズ", "ず", "ｽﾞ"}, {"ゼ", "ぜ", "ｾﾞ"}, {"ゾ", "ぞ", "ｿﾞ"}, {"ダ", "だ", "ﾀﾞ"},
    {"ヂ", "ぢ", "ﾁﾞ"}, {"ヅ", "づ", "ﾂﾞ"}, {"デ", "で", "ﾃﾞ"}, {"ド", "ど", "ﾄﾞ"}, {"バ", "ば", "ﾊﾞ"},
    {"ビ", "び", "ﾋﾞ"}, {"ブ", "ぶ", "ﾌﾞ"}, {"ベ", "べ", "ﾍﾞ"}, {"ボ", "ぼ", "ﾎﾞ"}, {"ヴ", "", "ｳﾞ"},
    {"パ", "ぱ", "ﾊﾟ"}, {"ピ", "ぴ", "ﾋﾟ"}, {"プ", "ぷ", "ﾌﾟ"}, {"ペ", "ぺ", "ﾍﾟ"}, {"ポ", "ぽ", "ﾎﾟ"},
    {"ァ", "ぁ", "ｧ", "ア"}, {"ィ", "ぃ", "ｨ", "イ"}, {"ゥ", "ぅ", "ｩ", "ウ"}, {"ェ", "ぇ", "ｪ", "エ"},
    {"ォ", "ぉ", "ｫ", "オ"}, {"ャ", "ゃ", "ｬ", "ヤ"}, {"ュ", "ゅ", "ｭ", "ユ"}, {"ョ", "ょ", "ｮ", "ヨ"},
    {"ヮ", "ゎ", "", "ワ"}, {"ヵ", "", "", "カ"}, {"ヶ", "", "", "カ"},
};

std::vector<std::string> spellings(const KanaForm& form) {
  std::vector<std::string> out;
  for (const char* text : {form.katakana, form.hiragana, form.halfWidth}) {
    if (*text != '\0') out.push_back(text);
  }
  return out;
}

// The text lines of a "/R" output, without the page marker lines and the line-end marks.
std::vector<std::string> textLines(const std::string& bytes) {
  const std::string mark = sjis("↓");
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    std::string line = bytes.substr(start, end - start);
    if (line.rfind("$P", 0) == 0) continue;
    if (line.size() >= mark.size() && line.compare(line.size() - mark.size(), mark.size(), mark) == 0) {
      line.resize(line.size() - mark.size());
    }
    lines.push_back(utf8(line));
  }
  return lines;
}

std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// Notation lines through "/N" into a BASE file, and that file through "/R" back to text.
std::vector<std::string> roundTrip(const Sandbox& box, const std::string& notation) {
  box.write("IN.TXT", crlf(sjis(notation)));
  EXPECT_EQ(0, box.run({"/N", "IN.TXT", "MID.BSE"}).status);
  EXPECT_EQ(0, box.run({"/R", "MID.BSE", "OUT.TXT"}).status);
  return textLines(box.read("OUT.TXT"));
}

// Every key of the shipped full-width table whose value begins with the kana marker "%".
std::set<std::string> kanaKeysOfZen2Num() {
  std::set<std::string> keys;
  const std::string table = readFile(std::string(DATA_DIR) + "/ZEN2NUM.DAT");
  std::size_t start = 0;
  for (std::size_t end; (end = table.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = table.substr(start, end - start);
    std::size_t i = 0;
    while (i < line.size() && line[i] != '=') i += isLeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1;
    if (i > 0 && i + 1 < line.size() && line[i + 1] == '%') keys.insert(utf8(line.substr(0, i)));
  }
  // Keys that end in an iteration mark repeat a kana; their own test covers them.
  for (auto key = keys.begin(); key != keys.end();) {
    const std::string last = key->size() >= 3 ? key->substr(key->size() - 3) : "";
    key = (last == "ゝ" || last == "ゞ" || last == "ヽ" || last == "ヾ") ? keys.erase(key) : std::next(key);
  }
  return keys;
}

}  // namespace

TEST(DataRoundTrip, EveryKanaFormComesBackAsItsKatakana) {
  std::string notation;
  std::vector<std::string> expected, typed;
  for (const KanaForm& form : Forms) {
    for (const std::string& text : spellings(form)) {
      notation += text + "/\n";
      typed.push_back(text);
      expected.push_back(form.shown != nullptr ? form.shown : form.katakana);
    }
  }
  Sandbox box(Sandbox::Data::Shipped);
  const std::vector<std::string> shown = roundTrip(box, notation);
  ASSERT_EQ(expected.size(), shown.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i], shown[i]) << "typed " << typed[i];
  }
}

TEST(DataRoundTrip, TheTableAboveCoversEveryKanaKeyOfTheFullWidthTable) {
  std::set<std::string> listed;
  for (const KanaForm& form : Forms) {
    for (const std::string& text : spellings(form)) listed.insert(text);
  }
  const std::set<std::string> keys = kanaKeysOfZen2Num();
  EXPECT_LT(400u, keys.size());
  for (const std::string& key : keys) EXPECT_EQ(1u, listed.count(key)) << key;
}

TEST(DataRoundTrip, WordsSignsNumbersAndLettersShowAsPrintAndConvertBack) {
  struct Line {
    std::string typed;
    std::string shown;
  };
  const Line lines[] = {
      {"はい、いいえ", "ハイ、イイエ"},
      {"あめ。かぜ", "アメ。カゼ"},
      {"「はい。」　『ほん』", "－ハイ。」　『ホン』"},
      {"いぬ・ねこ", "イヌ・ネコ"},
      {"ほんと？　あっ！", "ホント？　アッ！　"},
      {"ほんと？　うん！えっ？ほんと", "ホント？　ウン！エッ？ホント"},
      {"まって……。", "マッテ……。"},
      {"はい、…　「……」　（…）", "ハイ、…　－……－　（…（"},
      {"そーだ―と　みぎ→ひだり←", "ソーダ―ト　ミギ→ヒダリ←"},
      {"※ちゅーい　★", "※チューイ　※"},
      {"２・３にち　２，３にん", "２♯３ニチ　２♯３ニン"},
      {"１，０００えん　１２，３４５，６７８　３わあります", "１，０００－エン　１２，３４５，６７８　３ワアリマス"},
      {"ほん＊　《ほん》　〈ほん〉　【ほん】", "ホン＊　『ホン』　［ホン］　【ホン－ッ"},
      {"“ｐｅｎ”　‘ｉｔ’", "“ｐｅｎ”　“ｉｔ”"},
      {"●▲■", "○△□"},
      {"こゝろ　いすゞ", "ココロ　イスズ"},
      {"３．１４　２０２４ねん", "３．１４　２０２４ネン"},
      {"５えん", "５－エン"},
      {"３〜５", "３～５"},
      {"ｃｍ　Ｊａｐａｎ　ｉＰｈｏｎｅ　５ｋｇ", "ｃｍ　Ｊａｐａｎ　ｉＰｈｏｎｅ　５ｋｇ"},
      {"Ｔシャツ", "Ｔ－シャツ"},
      {"ＮＨＫ　ＣＤｓ　ＯＫ　ＭｃＤｏｎａｌｄ", "ＮＨＫ　ＣＤｓ　ＯＫ　ＭｃＤｏｎａｌｄ"},
      {"“ＮＨＫ”　“Ｉｔ”", "“ＮＨＫ”　“Ｉｔ”"},
      {"“Ｉ　ａｍ”　ｃｍ", "“Ｉ　ａｍ”　ｃｍ"},
      {"○×　※", "○×　※"},
  };
  std::string notation;
  for (const Line& line : lines) notation += line.typed + "/\n";
  Sandbox box(Sandbox::Data::Shipped);
  const std::vector<std::string> shown = roundTrip(box, notation);
  ASSERT_EQ(std::size(lines), shown.size());
  for (std::size_t i = 0; i < std::size(lines); ++i) EXPECT_EQ(lines[i].shown, shown[i]);

  // The text "/R" wrote is notation again: "/N" turns it into the same braille.
  const std::string first = box.read("MID.BSE");
  ASSERT_EQ(0, box.run({"/N", "OUT.TXT", "AGAIN.BSE"}).status);
  EXPECT_EQ(first, box.read("AGAIN.BSE"));
}

TEST(DataRoundTrip, TheBundledExampleConvertsAndShows) {
  Sandbox box(Sandbox::Data::Shipped);
  box.write("IN.TXT", readFile(std::string(DATA_DIR) + "/hello.txt"));  // as the build writes it
  ASSERT_EQ(0, box.run({"/N", "IN.TXT", "MID.BSE"}).status);
  ASSERT_EQ(0, box.run({"/R", "MID.BSE", "OUT.TXT"}).status);
  EXPECT_EQ(crlf(sjis("$P1\n"
                      "アイウ↓\n"
                      "テンジノ　ホン。↓\n"
                      "キョーワ　２０２４ネン　５ガツ　１０カデス。↓\n"
                      "リンゴワ　ヒトツ　８０－エンデス。↓\n"
                      "ナガサワ　３ｃｍ、オモサワ　５ｋｇ。↓\n")),
            box.read("OUT.TXT"));
}

// Every case of the rule tables, one braille line each: the text "/R" writes for it converts
// back to the same cells. Braille does not tell the print forms of some cases apart (「」,
// （）, half-width kana ...): those read back in another form, but with the same cells.
TEST(DataRoundTrip, EveryCaseOfTheRuleTablesConvertsBackToTheSameCells) {
  std::string notation;
  for (const cases::Table& table : cases::All) {
    for (const Word& word : table.words) {
      if (!word.cells.empty()) notation += word.text + "/\n";  // an empty case has nothing to read back
    }
  }
  Sandbox box(Sandbox::Data::Shipped);
  box.write("IN.TXT", crlf(sjis(notation)));
  ASSERT_EQ(0, box.run({"/N", "IN.TXT", "MID.BSE"}).status);
  ASSERT_EQ(0, box.run({"/R", "MID.BSE", "OUT.TXT"}).status);
  ASSERT_EQ(0, box.run({"/N", "OUT.TXT", "AGAIN.BSE"}).status);
  // Line by line, so that a failure names the braille line and the text it was shown as;
  // after the header, the text lines of "/R" stand for the braille lines one to one.
  const std::vector<std::string> first = linesOf(box.read("MID.BSE")), again = linesOf(box.read("AGAIN.BSE"));
  const std::vector<std::string> shown = textLines(box.read("OUT.TXT"));
  ASSERT_LT(20u, first.size());
  EXPECT_EQ(first.size(), again.size());
  for (std::size_t i = 1; i < first.size() && i < again.size(); ++i) {
    EXPECT_EQ(first[i], again[i]) << "shown as " << (i - 1 < shown.size() ? shown[i - 1] : "?");
  }
}
