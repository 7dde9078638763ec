// tests/e2e/editor_place_test.cpp - where typed cells go after V, B and G, with word wrap
// from inside the file, when the disk fills, and G over lines longer than a read.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/live_editor.h"
#include "support/sandbox.h"
#include "support/small_disk.h"
#include "support/sjis.h"

namespace {

std::string repeat(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

// The header and the body apart, so that a difference shows in the body's lines.
void expectBook(const std::string& header, const std::string& body, const std::string& file) {
  EXPECT_EQ(header, file.substr(0, header.size()));
  EXPECT_EQ(body, file.size() < header.size() ? "" : file.substr(header.size()));
}

}  // namespace

// A line longer than one read (1023 bytes) stays one line through G: the page lines go
// between lines, and the line counts once on its page.
TEST(EditorPlace, PageLinesKeepALongLineWhole) {
  const std::string longLine(1500, 'C');
  const std::string fullRead(1023, 'C');
  const struct {
    const char* what;
    std::string command;
    std::string body;
    std::string after;
  } cases[] = {
      {"every page", "G\n", "AB\r\n" + longLine + "\r\nDE\r\n", "  \r\nAB\r\n" + longLine + "\r\n  \r\nDE\r\n"},
      {"every page, a line of one read", "G\n", "AB\r\n" + fullRead + "\r\nDE\r\n",
       "  \r\nAB\r\n" + fullRead + "\r\n  \r\nDE\r\n"},
      {"every page, the last line left open", "G\n", "AB\r\nCD\r\nEF\r\n" + longLine,
       "  \r\nAB\r\nCD\r\n  \r\nEF\r\n" + longLine},
      {"page 2", "G2\n", "AB\r\nCD\r\n" + longLine + "\r\nEF\r\n", "AB\r\nCD\r\n" + longLine + "\r\n  \r\nEF\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    box.write("BOOK.BSE", baseHeader(1, 32, 3) + c.body);
    const RunResult run = box.run({"BOOK.BSE"}, c.command);
    EXPECT_EQ(0, run.status) << utf8(run.out);
    expectBook(baseHeader(2, 32, 3), c.after, box.read("BOOK.BSE"));
  }
}
