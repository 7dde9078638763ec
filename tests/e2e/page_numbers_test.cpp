// tests/e2e/page_numbers_test.cpp - CONFIG.DAT "-n=": numbered page lines from the editor, "/N" and G.
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

std::string repeat(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

// The page line of page n on 32 cells: blanks, the number sign and the digit cells A to J.
std::string pageLine(int n) {
  std::string digits;
  for (const char c : std::to_string(n)) digits += c == '0' ? 'J' : static_cast<char>('A' + (c - '1'));
  return std::string(31 - digits.size(), ' ') + "#" + digits + "\r\n";
}

// A hundred pages of 32 x 2: the page line and one line of text.
std::string hundredPages() {
  std::string body;
  for (int n = 1; n <= 100; ++n) body += pageLine(n) + "A\r\n";
  return body;
}

}  // namespace

TEST(PageNumbers, TheNumberEndsAtTheLastCell) {
  EXPECT_EQ(std::string(30, ' ') + "#A\r\n", pageLine(1));
  EXPECT_EQ(std::string(30, ' ') + "#I\r\n", pageLine(9));
  EXPECT_EQ(std::string(29, ' ') + "#AJ\r\n", pageLine(10));
  EXPECT_EQ(std::string(28, ' ') + "#AJJ\r\n", pageLine(100));
}

TEST(PageNumbers, NotationAndTheEditorNumberEveryPageAndSlashRPDropsThem) {
  Sandbox box;
  box.write("CONFIG.DAT", crlf("-q=1\n-n=1\n"));
  box.write("IN.TXT", repeat("1./\r\n", 100));
  const RunResult converted = box.run({"/N3202", "IN.TXT", "OUT.BSE"});
  EXPECT_EQ(0, converted.status);
  EXPECT_EQ(baseHeader(100, 32, 2) + hundredPages(), box.read("OUT.BSE"));

  box.write("CONFIG.DAT", crlf("-p=1\n-n=1\n-k=32\n-g=2\n"));
  const RunResult typed = box.run({"NEW.BSE"}, repeat("1./\n", 100) + ";\n");
  EXPECT_EQ(0, typed.status);
  EXPECT_EQ(baseHeader(100, 32, 2) + hundredPages(), box.read("NEW.BSE"));

  box.write("CONFIG.DAT", "");
  ASSERT_EQ(0, box.run({"/RP", "OUT.BSE", "OUT.TXT"}).status);
  EXPECT_EQ(crlf(repeat(sjis("ア↓\n"), 100)), box.read("OUT.TXT"));
}

TEST(PageNumbers, GNumbersThePageLinesItInserts) {
  Sandbox box;
  box.write("CONFIG.DAT", crlf("-n=1\n"));
  box.write("BOOK.BSE", baseHeader(67, 32, 3) + repeat("A\r\n", 200));
  const RunResult every = box.run({"BOOK.BSE"}, "G\n");
  EXPECT_NE(std::string::npos, every.out.find(sjis("保存しました.\n"))) << utf8(every.out);
  std::string body;
  for (int n = 1; n <= 100; ++n) body += pageLine(n) + "A\r\nA\r\n";
  EXPECT_EQ(baseHeader(100, 32, 3) + body, box.read("BOOK.BSE"));  // the true count, not the old one

  box.write("BOOK.BSE", baseHeader(2) + repeat("A\r\n", 22) + repeat("B\r\n", 22));
  ASSERT_EQ(0, box.run({"BOOK.BSE"}, "G2\n").status);
  EXPECT_EQ(baseHeader(3) + repeat("A\r\n", 22) + pageLine(2) + repeat("B\r\n", 22), box.read("BOOK.BSE"));

  box.write("CONFIG.DAT", crlf("-n=0\n"));
  ASSERT_EQ(0, box.run({"BOOK.BSE"}, "G1\n").status);  // unnumbered: two blank cells as before
  EXPECT_EQ(baseHeader(3) + "  \r\n" + repeat("A\r\n", 22) + pageLine(2) + repeat("B\r\n", 22),
            box.read("BOOK.BSE"));
}
