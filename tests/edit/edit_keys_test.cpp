// Key bytes of the common terminals and of the keyboard protocol, as the editor names them.
#include <gtest/gtest.h>

#include "edit/keys.h"

namespace {

std::vector<std::string> names(const std::string& bytes) {
  KeyParser parser;
  parser.feed(bytes.data(), bytes.size(), 0);
  std::vector<std::string> out;
  KeyEvent event;
  while (parser.next(event)) out.push_back(keyName(event));
  std::vector<KeyEvent> rest;
  parser.flushPending(rest);
  for (const KeyEvent& e : rest) out.push_back(keyName(e));
  return out;
}

TEST(EditKeys, SequencesOfXtermVt220RxvtAndTheKeyboardProtocolHaveTheirNames) {
  const struct {
    const char* bytes;
    std::vector<std::string> names;
  } cases[] = {
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {"Up", "Down", "Right", "Left"}},
      {"\x1bOA\x1b[H\x1b[F\x1b[1~\x1b[4~", {"Up", "Home", "End", "Home", "End"}},
      {"\x1b[1;5H\x1b[1;5F\x1b[5~\x1b[6~", {"C-Home", "C-End", "PgUp", "PgDn"}},
      {"\x1b[2~\x1b[3~\x1bOP\x1bOQ\x1b[15~\x1b[18~\x1b[21~", {"Insert", "Delete", "F1", "F2", "F5", "F7", "F10"}},
      {"\x13\x11\x0b\x15\x1a\x19\x03\x07", {"C-s", "C-q", "C-k", "C-u", "C-z", "C-y", "C-c", "C-g"}},
      {"\r\x7f\t", {"Enter", "Backspace", "Tab"}},
      {"\x1b" "c\x1b", {"M-c", "Esc"}},
      {"f ア", {"text", "text", "text"}},
      // Reports: Ctrl-S, a press of "f" and its release (for the chord reader only), Enter, a
      // lone Shift, a released arrow.
      {"\x1b[115;5u\x1b[102u\x1b[102;1:3u\x1b[13u\x1b[57441u\x1b[1;1:3A", {"C-s", "text", "", "Enter", "", ""}},
      {"\x1b[99~\x1b[?1u", {"?", "?"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(c.names, names(c.bytes));
  }
}

}  // namespace
