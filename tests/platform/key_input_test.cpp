// tests/platform/key_input_test.cpp - terminal bytes to key events.
#include "platform/key_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<KeyEvent> parse(const std::string& bytes) {
  KeyParser parser;
  parser.feed(bytes.data(), bytes.size(), 7);
  std::vector<KeyEvent> events;
  KeyEvent event;
  while (parser.next(event)) events.push_back(event);
  parser.flushPending(events);
  return events;
}

}  // namespace

TEST(KeyParser, PlainBytesAndReports) {
  const struct {
    const char* bytes;
    KeyKind kind;
    KeyAction action;
    const char* text;
  } cases[] = {
      {"f", KeyKind::Text, KeyAction::Press, "f"},
      {"\r", KeyKind::Enter, KeyAction::Press, ""},
      {"\r\n", KeyKind::Enter, KeyAction::Press, ""},  // one Enter
      {"\x7f", KeyKind::Backspace, KeyAction::Press, ""},
      {"\x04", KeyKind::EndOfInput, KeyAction::Press, ""},
      {"\x1a", KeyKind::Suspend, KeyAction::Press, ""},
      {"\t", KeyKind::Other, KeyAction::Press, ""},
      {"\x1b", KeyKind::Escape, KeyAction::Press, ""},  // alone, once nothing more comes
      {"\x1b[A", KeyKind::Up, KeyAction::Press, ""},
      {"\x1bOA", KeyKind::Up, KeyAction::Press, ""},
      {"\x1b[B", KeyKind::Other, KeyAction::Press, ""},
      {"\x1b[1;5A", KeyKind::Other, KeyAction::Press, ""},  // Ctrl-Up
      {"\x1bOM", KeyKind::Enter, KeyAction::Press, ""},
      {"\x1bx", KeyKind::Other, KeyAction::Press, ""},
      {"\x1b[200~", KeyKind::PasteStart, KeyAction::Press, ""},
      {"\x1b[201~", KeyKind::PasteEnd, KeyAction::Press, ""},
      {"\x1b[2~", KeyKind::Other, KeyAction::Press, ""},  // Insert
      {"\xe3\x81\x82", KeyKind::Text, KeyAction::Press, "\xe3\x81\x82"},
      {"\x1b[102u", KeyKind::Text, KeyAction::Press, "f"},
      {"\x1b[102;1:2u", KeyKind::Text, KeyAction::Repeat, "f"},
      {"\x1b[102;1:3u", KeyKind::Text, KeyAction::Release, "f"},
      {"\x1b[102;65u", KeyKind::Text, KeyAction::Press, "f"},  // Caps Lock on, no text sent
      {"\x1b[102;;102u", KeyKind::Text, KeyAction::Press, "f"},  // with its text, no modifiers
      {"\x1b[102;65;70u", KeyKind::Text, KeyAction::Press, "F"},  // Caps Lock on, text sent
      {"\x1b[52:36;2;36u", KeyKind::Text, KeyAction::Press, "$"},
      {"\x1b[52:36;2u", KeyKind::Text, KeyAction::Press, "$"},
      {"\x1b[52:361111111111;2;0:57344u", KeyKind::Text, KeyAction::Press, "4"},  // no usable text sent
      {"\x1b[97;2u", KeyKind::Text, KeyAction::Press, "A"},
      {"\x1b[13u", KeyKind::Enter, KeyAction::Press, ""},
      {"\x1b[13;1:3u", KeyKind::Enter, KeyAction::Release, ""},
      {"\x1b[57414u", KeyKind::Enter, KeyAction::Press, ""},
      {"\x1b[127u", KeyKind::Backspace, KeyAction::Press, ""},
      {"\x1b[27u", KeyKind::Escape, KeyAction::Press, ""},
      {"\x1b[100;5u", KeyKind::EndOfInput, KeyAction::Press, ""},
      {"\x1b[99;5u", KeyKind::Interrupt, KeyAction::Press, ""},
      {"\x1b[102;3u", KeyKind::Other, KeyAction::Press, ""},  // Alt-f
      {"\x1b[57441u", KeyKind::Modifier, KeyAction::Press, ""},
      {"\x1b[57441;2:3u", KeyKind::Modifier, KeyAction::Release, ""},
      {"\x1b[1;1:3A", KeyKind::Up, KeyAction::Release, ""},
      {"\x1b[?31u", KeyKind::Other, KeyAction::Press, ""},  // a late answer to the query
      {"\x1b[99999999999999u", KeyKind::Other, KeyAction::Press, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    const std::vector<KeyEvent> events = parse(c.bytes);
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(c.kind, events[0].kind);
    EXPECT_EQ(c.action, events[0].action);
    EXPECT_EQ(c.text, events[0].text);
    EXPECT_EQ(7, events[0].timeMs);
  }
}

TEST(KeyParser, ShiftIsMarkedOnReportsSoThatChordKeysCanTellIt) {
  EXPECT_FALSE(parse("\x1b[102;65u")[0].shifted);  // Caps Lock is no Shift
  EXPECT_TRUE(parse("\x1b[102;2u")[0].shifted);
}

TEST(KeyParser, ASequenceCutByAReadWaitsForItsRest) {
  KeyParser parser;
  KeyEvent event;
  parser.feed("f\x1b[10", 5, 1);
  ASSERT_TRUE(parser.next(event));
  EXPECT_EQ("f", event.text);
  EXPECT_FALSE(parser.next(event));
  EXPECT_TRUE(parser.hasPending());
  parser.feed("0;1:3u", 6, 2);
  ASSERT_TRUE(parser.next(event));
  EXPECT_EQ(KeyAction::Release, event.action);
  EXPECT_EQ(U'd', event.code);
  EXPECT_FALSE(parser.hasPending());
}

TEST(KeyParser, BrokenOrCutSequencesGiveNoText) {
  // A CSI broken by a control byte is dropped up to it; a cut one at the end goes.
  const std::vector<KeyEvent> events = parse("\x1b[12\x01" "f\x1b[1;");
  ASSERT_EQ(3u, events.size());
  EXPECT_EQ(KeyKind::Other, events[0].kind);
  EXPECT_EQ(KeyKind::Other, events[1].kind);  // the control byte
  EXPECT_EQ("f", events[2].text);
}

TEST(KeyParser, TakeRestGivesTheBytesNotYetParsed) {
  KeyParser parser;
  parser.feed("ab\x1b[", 4, 0);
  KeyEvent event;
  ASSERT_TRUE(parser.next(event));
  EXPECT_EQ("b\x1b[", parser.takeRest());
  EXPECT_FALSE(parser.hasPending());
}
