// tests/e2e/editor_bad_input_test.cpp - long lines, binary bytes and input that stops anywhere.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

constexpr std::size_t HeaderBytes = 514;

std::string header(const std::string& pages = "0001") { return std::string(504, ' ') + pages + "3222\r\n"; }

// A header of 512 characters whose last eight are digits, then its CR LF.
bool hasValidHeader(const std::string& file) {
  if (file.size() < HeaderBytes || file.compare(512, 2, "\r\n") != 0) return false;
  for (std::size_t i = 504; i < 512; ++i) {
    if (file[i] < '0' || file[i] > '9') return false;
  }
  return file.find('\n') == 513;
}

// After an input-mode end every line is closed and the header counts its pages.
void expectClosedAndCounted(const std::string& file, const std::string& out) {
  ASSERT_TRUE(hasValidHeader(file));
  const std::string body = file.substr(HeaderBytes);
  EXPECT_TRUE(body.empty() || body.compare(body.size() - 2, 2, "\r\n") == 0);
  std::size_t lines = 0;
  for (std::size_t at = body.find("\r\n"); at != std::string::npos; at = body.find("\r\n", at + 2)) ++lines;
  const int pages = lines == 0 ? 1 : static_cast<int>((lines + 21) / 22);
  EXPECT_EQ(pages, std::stoi(file.substr(504, 4)));
  EXPECT_NE(std::string::npos, out.find("PAGE=" + std::to_string(pages) + "\n"));
}

std::string repeat(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

}  // namespace

TEST(EditorBadInput, ALineFarOverTheLimitBecomesCellsInPieces) {
  Sandbox box;
  const RunResult run = box.run({"NEW.BSE"}, repeat("12.", 3000));  // 9000 bytes, no line end
  EXPECT_EQ(0, run.status);
  const std::string file = box.read("NEW.BSE");
  expectClosedAndCounted(file, run.out);
  EXPECT_EQ(repeat(std::string(32, 'B') + "\r\n", 3000 / 32) + std::string(3000 % 32, 'B') + "\r\n",
            file.substr(HeaderBytes));
}

TEST(EditorBadInput, InputThatStopsAnywhereEndsAsTheEndOfInput) {
  const struct {
    const char* input;
    const char* body;
  } cases[] = {
      {"1.12", "AB\r\n"},              // inside a dot group
      {"1.\n$25", "A\r\n"},            // at the layout prompt
      {"1.12.\n$15.1", "AB\r\n"},      // after a move into the line
      {"1./\n$", "A\r\n"},             // after a lone prefix
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    Sandbox box;
    const RunResult run = box.run({"NEW.BSE"}, c.input);
    EXPECT_EQ(0, run.status);
    const std::string file = box.read("NEW.BSE");
    expectClosedAndCounted(file, run.out);
    EXPECT_EQ(header() + c.body, file);
    EXPECT_NE(std::string::npos, run.out.find(sjis("終了しました.\n")));
  }
}

TEST(EditorBadInput, BinaryStandardInputNeverBreaksTheFile) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    std::string input;
    for (int i = 0; i < 6000; ++i) input += static_cast<char>(random() % 256);
    Sandbox box;
    box.write("OLD.BSE", header() + "AB\r\nCD\r\n");
    // Input mode from the first line on, so that typed bytes reach the file.
    const RunResult run = box.run({"OLD.BSE"}, "$24\n" + input);
    EXPECT_EQ(0, run.status);
    const std::string file = box.read("OLD.BSE");
    EXPECT_TRUE(hasValidHeader(file));
    EXPECT_NE(std::string::npos, run.out.find(sjis("終了しました.\n")));
    // When it ended in input mode, the count it printed last is the one in the header.
    const std::string ending = sjis("終了しました.\n");
    const std::size_t page = run.out.rfind("PAGE=");
    if (page != std::string::npos && run.out.find('\n', page) + 1 == run.out.size() - ending.size()) {
      EXPECT_EQ(std::stoi(run.out.substr(page + 5)), std::stoi(file.substr(504, 4)));
    }
  }
}
