// tables/iteration_marks.cpp - ゝ ゞ ヽ ヾ written out as the kana they repeat.
#include "tables/iteration_marks.h"

#include <cstring>

#include "frame/run_state.h"
#include "platform/shift_jis.h"

namespace {

// Shift-JIS: hiragana 0x82 0x9F to 0xF1, katakana 0x83 0x40 to 0x96; the marks ヽ ヾ ゝ ゞ
// are 0x81 0x52 to 0x55.
constexpr unsigned char MarkLead = 0x81;
constexpr unsigned char HiraganaLead = 0x82, KatakanaLead = 0x83;
constexpr unsigned char KatakanaVu[] = {0x83, 0x94};

bool isKana(unsigned char lead, unsigned char second) {
  return (lead == HiraganaLead && second >= 0x9F && second <= 0xF1) ||
         (lead == KatakanaLead && second >= 0x40 && second <= 0x96);
}

// The rows カ サ タ ハ, whose voiced kana follow them directly in Shift-JIS.
bool hasVoicedNext(unsigned char lead, unsigned char second) {
  static constexpr unsigned char Hiragana[] = {0xA9, 0xAB, 0xAD, 0xAF, 0xB1, 0xB3, 0xB5, 0xB7, 0xB9, 0xBB,
                                               0xBD, 0xBF, 0xC2, 0xC4, 0xC6, 0xCD, 0xD0, 0xD3, 0xD6, 0xD9};
  static constexpr unsigned char Katakana[] = {0x4A, 0x4C, 0x4E, 0x50, 0x52, 0x54, 0x56, 0x58, 0x5A, 0x5C,
                                               0x5E, 0x60, 0x63, 0x65, 0x67, 0x6E, 0x71, 0x74, 0x77, 0x7A};
  const unsigned char* row = lead == HiraganaLead ? Hiragana : Katakana;
  for (std::size_t i = 0; i < sizeof Hiragana; ++i) {
    if (row[i] == second) return true;
  }
  return false;
}

bool isU(unsigned char lead, unsigned char second) {
  return (lead == HiraganaLead && second == 0xA4) || (lead == KatakanaLead && second == 0x45);
}

}  // namespace

void expandIterationMarks(char (&line)[WorkLineSize]) {
  const std::size_t length = std::strlen(line);
  bool afterKana = false;  // the character before at is a kana of two bytes
  for (std::size_t at = 0; at < length;) {
    const auto lead = static_cast<unsigned char>(line[at]);
    if (!isLeadByte(lead) || at + 1 == length) {
      afterKana = false;
      ++at;
      continue;
    }
    const auto second = static_cast<unsigned char>(line[at + 1]);
    if (afterKana && lead == MarkLead && second >= 0x52 && second <= 0x55) {
      const auto kanaLead = static_cast<unsigned char>(line[at - 2]);
      const auto kana = static_cast<unsigned char>(line[at - 1]);
      const bool voiced = second == 0x53 || second == 0x55;
      if (voiced && isU(kanaLead, kana)) {
        line[at] = static_cast<char>(KatakanaVu[0]);
        line[at + 1] = static_cast<char>(KatakanaVu[1]);
      } else {
        line[at] = static_cast<char>(kanaLead);
        line[at + 1] = static_cast<char>(voiced && hasVoicedNext(kanaLead, kana) ? kana + 1 : kana);
      }
    }
    afterKana = isKana(static_cast<unsigned char>(line[at]), static_cast<unsigned char>(line[at + 1]));
    at += 2;
  }
}
