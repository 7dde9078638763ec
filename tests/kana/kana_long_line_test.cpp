// tests/kana/kana_long_line_test.cpp - tactiko-kana on one line of megabytes, under a limit
// of address space: the line goes through in pieces, as if it had been split there by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "kana/line_pieces.h"
#include "kana/widen.h"
#include "support/files.h"
#include "support/sandbox.h"

namespace {

namespace fs = std::filesystem;

constexpr char UniDic[] = "/var/lib/mecab/dic/unidic";
constexpr std::uintmax_t Headroom = 300u << 20;  // address space beyond the mapped dictionary
constexpr std::size_t LineBytes = 3u << 20;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

std::string toolPath() { return (fs::path(TACTIKO_EXE).parent_path() / "tactiko-kana").string(); }

// MeCab maps the whole dictionary: the limit is counted from its size.
std::uintmax_t dictionaryBytes() {
  std::uintmax_t bytes = 0;
  for (const auto& entry : fs::directory_iterator(UniDic)) {
    if (entry.is_regular_file()) bytes += entry.file_size();
  }
  return bytes;
}

// Sentences that end in 。 outside any bracket, with numbers, brackets, names and letters;
// already full width, so that the tool's widening leaves them as they are.
std::string longLine(std::size_t bytes) {
  const char* sentences[] = {
      "今日は学校へ行きます。", "彼は「ありがとう」と言った。", "りんごを３，０００円で買った。",
      "円周率は約３．１４です。", "日本点字図書館は東京都新宿区にある。", "山田太郎さんは３人の子どもと２０２４年に来た。",
      "雨が降ったため、試合は中止になった。", "ＮＨＫのニュースでＡＩについて聞いた。", "お茶を飲んでください。",
      "夕方、弟と公園で遊んだ。"};
  std::mt19937 random(5);
  std::string line;
  while (line.size() < bytes) line += sentences[random() % std::size(sentences)];
  return line;
}

// The text lines of a Notation file after its heading line.
std::vector<std::string> bodyLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = text.find("\r\n") + 2; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

class KanaLongLine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(toolPath())) GTEST_SKIP() << "tactiko-kana is not built (no MeCab)";
    if (!fs::exists(std::string(UniDic) + "/dicrc")) GTEST_SKIP() << "UniDic is not installed";
    if (AddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
  }
  // tactiko-kana with its address space limited to the dictionary and headroom bytes.
  RunResult runLimited(std::uintmax_t headroom, std::vector<std::string> args) const {
    const std::string kilobytes = std::to_string((dictionaryBytes() + headroom) / 1024);
    args.insert(args.begin(), {"-c", "ulimit -v \"$1\" && shift && exec \"$@\"", "sh", kilobytes, toolPath(), "-d", UniDic});
    return runProgramIn(dir.path(), "/bin/sh", args);
  }
  TempDir dir;
};

}  // namespace

TEST_F(KanaLongLine, GoesThroughInPiecesAsTheTextSplitThereByHand) {
  const std::string line = longLine(LineBytes);
  ASSERT_EQ(line, widenText(line));
  const std::vector<std::string_view> pieces = splitSentences(line, PieceLimit);
  ASSERT_GT(pieces.size(), 100u);
  std::string byHand;
  for (std::string_view piece : pieces) {
    // Every cut is behind a sentence's 。: nothing is written between the pieces.
    ASSERT_EQ("。", piece.substr(piece.size() - 3));
    byHand += std::string(piece) + "\n";
  }
  writeFile(dir.file("long.txt"), line + "\n");
  writeFile(dir.file("hand.txt"), byHand);

  const RunResult longRun = runLimited(Headroom, {"--no-wrap", "-e", "utf8", "long.txt", "long.out"});
  ASSERT_EQ(0, longRun.status) << longRun.err;
  const RunResult handRun = runLimited(Headroom, {"--no-wrap", "-e", "utf8", "hand.txt", "hand.out"});
  ASSERT_EQ(0, handRun.status) << handRun.err;
  const std::vector<std::string> longLines = bodyLines(readFile(dir.file("long.out")));
  const std::vector<std::string> handLines = bodyLines(readFile(dir.file("hand.out")));
  ASSERT_EQ(1u, longLines.size());
  ASSERT_EQ(pieces.size(), handLines.size());
  std::string joined;
  for (const std::string& text : handLines) joined += text;
  EXPECT_TRUE(longLines[0] == joined) << "the long line's braille kana differ from the hand-split text's";

  // Laid out for the page, the line stays one paragraph: one indent, lines filled across the cuts.
  const RunResult wrapped = runLimited(Headroom, {"-e", "utf8", "long.txt", "wrapped.out"});
  ASSERT_EQ(0, wrapped.status) << wrapped.err;
  const std::string body = readFile(dir.file("wrapped.out"));
  std::size_t indents = 0;
  for (std::size_t at = body.find("　　"); at != std::string::npos; at = body.find("　　", at + 1)) ++indents;
  EXPECT_EQ(1u, indents);
  EXPECT_GT(bodyLines(body).size(), longLines[0].size() / 960);
}

TEST_F(KanaLongLine, OutOfMemoryEndsTheRunWithAMessageAndLeavesTheOldOutput) {
  // The line alone is more than the limit leaves beside the dictionary.
  writeFile(dir.file("huge.txt"), longLine(80u << 20) + "\n");
  writeFile(dir.file("out.txt"), "old\r\n");
  const RunResult r = runLimited(150u << 20, {"-e", "utf8", "huge.txt", "out.txt"});
  EXPECT_EQ(1, r.status) << r.err;
  EXPECT_NE(std::string::npos, r.err.find("tactiko-kana: out of memory; nothing written")) << r.err;
  EXPECT_EQ("old\r\n", readFile(dir.file("out.txt")));
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_NE(0u, entry.path().filename().string().rfind(".out.txt.", 0)) << "scratch left: " << entry.path();
  }
}
