// tests/e2e/console_input_test.cpp - what is typed arrives whole: long lines, terminal
// keys, characters Shift-JIS lacks, and the report of what the editor dropped.
#include <gtest/gtest.h>

#include <string>

#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

constexpr std::size_t HeaderBytes = 514;
const std::vector<std::string> Utf8Console = {"TACTIKO_CONSOLE=utf8"};

std::string repeat(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

// The cells of a BASE file: its body without the line ends.
std::string cells(const std::string& file) {
  std::string all;
  for (std::size_t i = HeaderBytes; i < file.size(); ++i) {
    if (file[i] != '\r' && file[i] != '\n') all += file[i];
  }
  return all;
}

// The cells that the editor writes into a new file for the input.
std::string typedCells(const std::string& input, const std::vector<std::string>& env = {}, RunResult* run = nullptr) {
  Sandbox box(Sandbox::Data::Shipped);
  const RunResult result = box.run({"NEW.BSE"}, input, env);
  if (run != nullptr) *run = result;
  return cells(box.read("NEW.BSE"));
}

}  // namespace

TEST(ConsoleInput, ALongLineIsNeverSplitInsideACharacterOrADotGroup) {
  // 1,400 and 2,000 bytes: more than one read of 1023 bytes, and (for the kana) more
  // dot groups than one translation can hold.
  const std::string cell = typedCells("123456.\n");
  const std::string kana = typedCells(sjis("ア\n"));
  ASSERT_EQ(1u, cell.size());
  ASSERT_EQ(1u, kana.size());
  RunResult run;
  EXPECT_EQ(repeat(cell, 200), typedCells(repeat("123456.", 200) + "\n", {}, &run));
  EXPECT_EQ("", run.err);
  EXPECT_EQ(repeat(kana, 1000), typedCells(sjis(repeat("ア", 1000)) + "\n", {}, &run));
  EXPECT_EQ("", run.err);
  EXPECT_EQ(repeat(kana, 1000), typedCells(repeat("ア", 1000) + "\n", Utf8Console, &run));
  EXPECT_EQ("", run.err);
}

TEST(ConsoleInput, ALongCommandIsOneCommandAndItsExcessIsNoCells) {
  RunResult run;
  EXPECT_EQ("", typedCells("$8" + std::string(1100, ' ') + "1.1.1.\n", {}, &run));
  EXPECT_NE(std::string::npos, run.out.find(sjis("入力モードです.\n"))) << utf8(run.out);
}

TEST(ConsoleInput, TerminalKeysAndControlsNeverBecomeCells) {
  const std::string plain = typedCells("12.14./3.\n");
  ASSERT_EQ(3u, plain.size());
  const char* typed[] = {
      "12\x1b[D.\x1b[A\x1b[B14./\x1b[H\x1b[F3.\n",  // arrows, Home, End
      "\x1b[200~12.14./3.\x1b[201~\n",           // a bracketed paste
      "\x1bOP12.\x01\x7f" "14./\x1b" "b3.\x08\n",  // F1, C0 controls, DEL, ESC and a character
  };
  for (const char* input : typed) {
    SCOPED_TRACE(input);
    EXPECT_EQ(plain, typedCells(input));
    EXPECT_EQ(plain, typedCells(input, Utf8Console));
  }
}

TEST(ConsoleInput, Utf8CharactersShiftJisLacksAreFoldedOrNamed) {
  const std::string vu = typedCells(sjis("ヴ。\n"));
  EXPECT_EQ(vu, typedCells("ゔ。\n", Utf8Console));
  RunResult run;
  const std::string a = typedCells(sjis("ア\n"));
  EXPECT_EQ(a, typedCells("😀ア\xff\n", Utf8Console, &run));
  EXPECT_NE(std::string::npos, run.err.find("U+1F600")) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("UTF-8")) << run.err;
}

TEST(ConsoleInput, WhatTheEditorDroppedIsToldOnStandardErrorOnly) {
  RunResult quiet;
  typedCells(sjis("ハ　イイ　テス。\n"), {}, &quiet);
  RunResult run;
  typedCells(sjis("アイ\n今日は　いい　天気です。\n"), {}, &run);
  EXPECT_EQ(utf8(sjis("表にない文字と点の組 4 個を落としました (最初は 2 行目): 今 日 天 気\n")), utf8(run.err));
  EXPECT_EQ(std::string::npos, run.out.find(sjis("落としました")));
  EXPECT_EQ("", quiet.err);
}
