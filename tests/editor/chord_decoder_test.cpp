// tests/editor/chord_decoder_test.cpp - six-key chords by window and by releases.
#include "editor/chord_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr long Window = 60;

KeyEvent plain(const std::string& text, long timeMs) {
  KeyEvent key;
  key.kind = KeyKind::Text;
  key.text = text;
  key.code = static_cast<unsigned char>(text[0]);
  key.timeMs = timeMs;
  return key;
}

KeyEvent report(char32_t code, KeyAction action, long timeMs = 0) {
  KeyEvent key;
  key.kind = code == '\r' ? KeyKind::Enter : KeyKind::Text;
  key.reported = true;
  key.code = code;
  key.action = action;
  if (key.kind == KeyKind::Text) key.text = std::string(1, static_cast<char>(code));
  key.timeMs = timeMs;
  return key;
}

KeyEvent enter(long timeMs) {
  KeyEvent key;
  key.kind = KeyKind::Enter;
  key.timeMs = timeMs;
  return key;
}

// The outputs as text: a cell as its dot digits in brackets ("[12]", "[0]" blank), a key
// as its text or "<Enter>".
std::string show(const std::vector<ChordOutput>& outs) {
  std::string text;
  for (const ChordOutput& out : outs) {
    if (!out.isCell) {
      text += out.key.kind == KeyKind::Enter ? std::string("<Enter>") : out.key.text;
      continue;
    }
    text += '[';
    if (out.dots == 0) text += '0';
    for (int dot = 0; dot < 6; ++dot) {
      if ((out.dots & (1 << dot)) != 0) text += static_cast<char>('1' + dot);
    }
    text += ']';
  }
  return text;
}

// Keys typed as plain bytes at the given times, then the window left to close.
std::string window(const std::vector<std::pair<std::string, long>>& keys) {
  ChordDecoder decoder(ChordMode::Window, Window);
  std::vector<ChordOutput> outs;
  for (const auto& [text, time] : keys) {
    if (text == "\r") decoder.feed(enter(time), outs);
    else decoder.feed(plain(text, time), outs);
  }
  decoder.expire(1000000, outs);
  return show(outs);
}

}  // namespace

TEST(ChordDecoderWindow, KeysWithinTheWindowFormOneCell) {
  const struct {
    std::vector<std::pair<std::string, long>> keys;
    const char* cells;
  } cases[] = {
      {{{"f", 0}, {"d", 0}}, "[12]"},
      {{{"f", 0}, {"d", 59}}, "[12]"},
      {{{"f", 0}, {"d", 60}}, "[1][2]"},              // the window is over
      {{{"f", 0}, {"d", 30}, {"s", 70}}, "[12][3]"},  // measured from the first key
      {{{"f", 0}, {"f", 10}, {"f", 20}}, "[1]"},      // a repeat counts once
      {{{"f", 0}, {"d", 0}, {"s", 0}, {"j", 0}, {"k", 0}, {"l", 0}}, "[123456]"},
      {{{" ", 0}}, "[0]"},
      {{{" ", 0}, {"j", 10}}, "[4]"},                 // Space adds no dot
      {{{"f", 0}, {"\r", 5}}, "[1]<Enter>"},          // another key ends the chord first
      {{{"f", 0}, {"$", 5}, {"d", 10}}, "[1]$[2]"},
      {{{"F", 0}}, "F"},                              // capitals are text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cells);
    EXPECT_EQ(c.cells, window(c.keys));
  }
}

TEST(ChordDecoderWindow, DeadlineTellsWhenTheOpenChordIsDone) {
  ChordDecoder decoder(ChordMode::Window, Window);
  std::vector<ChordOutput> outs;
  EXPECT_EQ(-1, decoder.deadline());
  decoder.feed(plain("k", 100), outs);
  EXPECT_EQ(160, decoder.deadline());
  decoder.expire(159, outs);
  EXPECT_TRUE(outs.empty());
  decoder.expire(160, outs);
  EXPECT_EQ("[5]", show(outs));
  EXPECT_EQ(-1, decoder.deadline());
}

TEST(ChordDecoderWindow, ReportedRepeatsAndReleasesAloneFormNoCell) {
  ChordDecoder decoder(ChordMode::Window, Window);
  std::vector<ChordOutput> outs;
  decoder.feed(report('f', KeyAction::Repeat, 0), outs);
  decoder.feed(report('d', KeyAction::Release, 0), outs);
  decoder.expire(1000, outs);
  EXPECT_EQ("", show(outs));
}

TEST(ChordDecoderRelease, AChordEndsWhenAllItsKeysAreUp) {
  ChordDecoder decoder(ChordMode::Release, Window);
  std::vector<ChordOutput> outs;
  decoder.feed(report('f', KeyAction::Press, 0), outs);
  decoder.feed(report('d', KeyAction::Press, 500), outs);  // no window here
  decoder.feed(report('d', KeyAction::Repeat, 600), outs);
  decoder.feed(report('f', KeyAction::Release, 700), outs);
  EXPECT_EQ("", show(outs));
  decoder.feed(report('s', KeyAction::Press, 710), outs);  // pressed while d is still down
  decoder.feed(report('d', KeyAction::Release, 720), outs);
  decoder.feed(report('s', KeyAction::Release, 730), outs);
  EXPECT_EQ("[123]", show(outs));
  EXPECT_EQ(-1, decoder.deadline());
}

TEST(ChordDecoderRelease, StrayReleasesModifiersAndOtherKeys) {
  ChordDecoder decoder(ChordMode::Release, Window);
  std::vector<ChordOutput> outs;
  decoder.feed(report('j', KeyAction::Release), outs);  // never pressed
  KeyEvent shift = report(57441, KeyAction::Press);
  shift.kind = KeyKind::Modifier;
  decoder.feed(shift, outs);
  decoder.feed(report(' ', KeyAction::Press), outs);
  decoder.feed(report(' ', KeyAction::Release), outs);
  decoder.feed(report('l', KeyAction::Press), outs);
  decoder.feed(report('\r', KeyAction::Press), outs);  // Enter while l is down ends the chord
  decoder.feed(report('l', KeyAction::Release), outs);
  decoder.feed(report('\r', KeyAction::Release), outs);
  KeyEvent shifted = report('f', KeyAction::Press);
  shifted.shifted = true;
  shifted.text = "F";
  decoder.feed(shifted, outs);
  decoder.feed(plain("d", 0), outs);  // a plain byte has no release to wait for: text
  EXPECT_EQ("[0][6]<Enter>Fd", show(outs));
}
