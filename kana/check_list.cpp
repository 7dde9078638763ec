// kana/check_list.cpp - the proofreading list: words whose reading may be wrong.
#include "kana/check_list.h"

#include <string_view>

namespace {

// Print words read in more than one way in ordinary text; the context decides.
constexpr std::string_view Ambiguous[] = {
    "今日", "明日", "昨日", "今朝", "一日", "日本", "方", "人気", "上手", "下手", "十分", "大分", "何", "行っ",
    "市場", "生物", "風車", "色紙", "見物", "最中", "人事", "変化", "大事", "一行", "上", "下", "中", "間",
    "後", "辛い", "寒気", "一杯", "一番", "今", "大人気", "明後日", "開く", "止める", "細か", "仮名", "気質", "追従", "大家", "心中", "目下", "礼拝", "米",
};

std::string reasonText(const std::string& reason) {
  if (reason == "unknown") return "unknown to the dictionary: kept as printed";
  if (reason == "ambiguous") return "several readings: check the one chosen";
  if (reason == "rule") return "reading changed by a rule";
  if (reason == "unwritable") return "no braille table writes it: left out of the braille";
  if (reason == "entry") return "reading from the exception table or a user dictionary";
  return reason;
}

}  // namespace

void markAmbiguous(Token& token) {
  if (!token.reason.empty() || token.userEntry) return;
  for (std::string_view word : Ambiguous) {
    if (token.surface == word) {
      token.reason = "ambiguous";
      return;
    }
  }
}

std::string checkLine(long line, std::size_t column, const Token& token) {
  return std::to_string(line) + ":" + std::to_string(column) + "\t" + token.surface + "\t" + token.braille + "\t" +
         reasonText(token.reason) + "\n";
}
