// tests/platform/terminal_test.cpp - the answer to the keyboard-protocol query.
#include "platform/terminal.h"

#include <gtest/gtest.h>

#include <string>

TEST(ParseProtocolAnswer, FlagsAttributesAndWhatComesBehind) {
  const struct {
    const char* bytes;
    bool flags;
    bool attributes;
    std::size_t end;
  } cases[] = {
      {"\x1b[?0u\x1b[?62;22c", true, true, 14},
      {"\x1b[?31u\x1b[?1;2cfd", true, true, 13},  // keys typed behind the answer stay
      {"\x1b[?62;22c", false, true, 9},
      {"\x1b[?0u", true, false, 0},                // the attributes still to come
      {"\x1b[?62;2", false, false, 0},             // cut
      {"\x1b[?zz\x01garbage]", false, false, 0},
      {"", false, false, 0},
      {"\x1b[0u\x1b[62c", false, false, 0},        // no "?": no answer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    const ProtocolAnswer answer = parseProtocolAnswer(c.bytes);
    EXPECT_EQ(c.flags, answer.flags);
    EXPECT_EQ(c.attributes, answer.attributes);
    EXPECT_EQ(c.end, answer.end);
  }
}
