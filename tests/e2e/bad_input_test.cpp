// tests/e2e/bad_input_test.cpp - files and tables that other tools or people made: the
// program goes on as it reads them, or stops with its message, and never loses a file.
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

const std::string Header = std::string(504, ' ') + "00013222\r\n";

bool validHeader(const std::string& file) {
  if (file.size() < 514 || file.compare(512, 2, "\r\n") != 0) return false;
  for (int i = 504; i < 512; ++i) {
    if (file[i] < '0' || file[i] > '9') return false;
  }
  return file.find_first_of(std::string("\r\n\0\x1a", 4)) == 512;
}

std::string body(const std::string& file) { return file.size() > 514 ? file.substr(514) : ""; }

}  // namespace

TEST(BadInput, NotationTextsOfAnyShapeConvertToAValidFile) {
  Sandbox box;
  const struct {
    const char* name;
    std::string text;
    std::string body;
  } cases[] = {
      {"no line end at all", "1.12.", "AB"},
      {"CR without LF", "1.\r12.\r", "AB"},
      {"NUL ends what the line holds", std::string("1.\0" "12.\r\n14.", 11), "AC"},
      {"0x1A ends the file", "1./\r\n\x1a" "12.\r\n", "A\r\n"},
      {"lead byte at the end of a line and of the file", "1.\x82\r\n12.\x82", "AB"},
      {"a line far over the read limit", std::string(5000, '1'), ""},
      {"binary bytes", std::string("\xff\xfe\x80\x01\x02\x7f\xa0", 7), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    box.write("IN.TXT", c.text);
    const RunResult run = box.run({"/N", "IN.TXT", "OUT.BSE"});
    EXPECT_EQ(0, run.status);
    const std::string out = box.read("OUT.BSE");
    EXPECT_TRUE(validHeader(out));
    if (!c.body.empty()) {
      EXPECT_EQ(c.body, body(out));
    }
  }
}

TEST(BadInput, LongDotRunsWrapIntoLinesOfTheLayout) {
  Sandbox box;
  box.write("IN.TXT", std::string(5000, '1'));  // read as 1023-byte pieces: cells of dot 1, split by doubling
  ASSERT_EQ(0, box.run({"/N", "IN.TXT", "OUT.BSE"}).status);
  const std::string out = body(box.read("OUT.BSE"));
  EXPECT_EQ(std::string::npos, out.find_first_not_of("A\r\n"));
  for (std::size_t start = 0, end; (end = out.find("\r\n", start)) != std::string::npos; start = end + 2) {
    EXPECT_EQ(32u, end - start);  // every finished line full
  }
}

TEST(BadInput, BaseFilesOfAnyShapeConvertBackWithoutHarm) {
  Sandbox box;
  const std::string files[] = {
      Header + std::string("AB\0CD\r\n", 7),
      Header + "AB\r\n\x1a" "CD\r\n",
      Header + std::string(3000, 'A') + "\r\nB",
      Header + "A\x82",
      Header + "A\rB\r\rC",
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(file.size());
    box.write("IN.BSE", file);
    const RunResult run = box.run({"/R", "IN.BSE", "OUT.TXT"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(file, box.read("IN.BSE"));
    EXPECT_TRUE(box.exists("OUT.TXT"));
  }
}

TEST(BadInput, BrokenTablesStillLetTheProgramRun) {
  Sandbox box;
  box.write("TENJI.DAT", box.read("TENJI.DAT") + std::string("\0\x82\r\n110000", 10));
  box.write("ZEN2NUM.DAT", std::string("\x82\xa0=1.\r\n", 7) + std::string(2000, '=') + "\r\n\x82");
  box.write("HAN2NUM.DAT", std::string("0=0\r\n\x1a" "A=1.\r\n"));
  box.write("ZEN2ZEN.DAT", std::string("\x83\x41\x83\x43=\x82") + "\r\n=\r\n" + std::string(3000, 'x'));
  box.write("IN.TXT", sjis("あ　1.2.A/\n"));
  const RunResult run = box.run({"/N", "IN.TXT", "OUT.BSE"});
  EXPECT_EQ(0, run.status);
  EXPECT_TRUE(validHeader(box.read("OUT.BSE")));
  const RunResult back = box.run({"/R", "OUT.BSE", "OUT.TXT"});
  EXPECT_EQ(0, back.status);
}

TEST(BadInput, ARefusedBaseFileIsNeverWrittenTo) {
  Sandbox box;
  const std::string bad = std::string(600, 'x') + "\r\nAB\r\n";
  box.write("BAD.BSE", bad);
  box.write("IN.TXT", "1.12./\n");
  EXPECT_EQ(1, box.run({"BAD.BSE"}, "1.\n;\n").status);
  EXPECT_EQ(1, box.run({"/NA", "IN.TXT", "BAD.BSE"}).status);
  EXPECT_EQ(1, box.run({"/R", "BAD.BSE", "OUT.TXT"}).status);
  EXPECT_EQ(bad, box.read("BAD.BSE"));
}

TEST(BadInput, EditorInputThatEndsAnywhereLeavesAConsistentFile) {
  Sandbox box;
  const std::string inputs[] = {
      "",
      "1.12.",
      std::string(4000, '1') + "\n",
      std::string("\x00\xff\x1a\r\x82", 5),
      "$25\n",  // the layout prompt meets the end of input
      "+\nW\n1.",
  };
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input.size());
    std::remove(box.path("NEW.BSE").c_str());
    const RunResult run = box.run({"NEW.BSE"}, input);
    EXPECT_EQ(0, run.status);
    const std::string file = box.read("NEW.BSE");
    EXPECT_TRUE(validHeader(file));
    EXPECT_TRUE(file.size() == 514 || file.compare(file.size() - 2, 2, "\r\n") == 0);  // last line closed
    EXPECT_NE(std::string::npos, run.out.find("PAGE="));
  }
}
