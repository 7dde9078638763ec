// tests/kana/kana_proof_test.cpp - the proofreading record tactiko-kana writes beside its
// page file: print text of every line, doubtful words and the cells of their other readings.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "services/proof_record.h"
#include "support/files.h"
#include "support/sandbox.h"
#include "support/sjis.h"

namespace {

constexpr char UniDic[] = "/var/lib/mecab/dic/unidic";

std::string toolPath() { return (std::filesystem::path(TACTIKO_EXE).parent_path() / "tactiko-kana").string(); }

class KanaProof : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(toolPath())) GTEST_SKIP() << "tactiko-kana is not built (no MeCab)";
    if (!std::filesystem::exists(std::string(UniDic) + "/dicrc")) GTEST_SKIP() << "UniDic is not installed";
  }
  RunResult kana(std::vector<std::string> args) const {
    args.insert(args.begin(), {"-d", UniDic, "-l", "3222"});
    return runProgramIn(dir.path(), toolPath(), args);
  }
  BookText book(const std::string& name) const {
    BookText b;
    std::string error;
    EXPECT_TRUE(readBookText(dir.file(name).c_str(), b, error)) << error;
    return b;
  }
  ProofReading record(const std::string& name, const BookText& b) const {
    return readProofRecord(readFile(dir.file(name)), b, name);
  }
  // The cells tactiko /N gives each reading, as a braille line of its own.
  std::vector<std::string> cellsByTactiko(const std::vector<std::string>& readings) const {
    std::string notation;
    for (const std::string& r : readings) notation += r + "/\n";
    writeFile(dir.file("readings.txt"), crlf(sjis(notation)));
    EXPECT_EQ(0, runProgramIn(dir.path(), TACTIKO_EXE, {"/N3222", "readings.txt", "readings.bse"}).status);
    return book("readings.bse").lines;
  }
  const ProofDoubt* doubtOn(const ProofRecord& r, const std::string& word, const ProofLine** line) const {
    for (const ProofLine& l : r.lines) {
      for (const ProofDoubt& d : l.doubts) {
        if (d.word == word) {
          *line = &l;
          return &d;
        }
      }
    }
    return nullptr;
  }
  TempDir dir;
};

const std::vector<std::string> Source = {
    "米を十分に食べた。",
    "丗界を見た。",  // 丗: in no dictionary
    "",
    "これは長い文です。日本の古い町並みを歩きながら、昔の人々の暮らしについて考えました。NHK の番組で見た。",
};

std::string sourceText() {
  std::string text;
  for (const std::string& line : Source) text += line + "\n";
  return text;
}

}  // namespace

TEST_F(KanaProof, EveryLineKeepsItsPrintTextAndTheDoubtsTheirAlternatives) {
  writeFile(dir.file("in.txt"), sourceText());
  const RunResult r = kana({"-b", "out.bse", "in.txt", "out.txt"});
  ASSERT_EQ(0, r.status) << r.err;
  const BookText b = book("out.bse");
  const ProofReading read = record("out.bse.proof", b);
  ASSERT_TRUE(read.usable);
  EXPECT_TRUE(read.sameBook);
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  ASSERT_EQ(b.lines.size(), read.record.lines.size());
  ASSERT_GT(b.lines.size(), Source.size());  // the long paragraph takes several lines

  // The print text of the lines of each source line, joined, is that line.
  std::map<long, std::string> joined;
  for (const ProofLine& l : read.record.lines) joined[l.source] += l.print;
  for (std::size_t i = 0; i < Source.size(); ++i) EXPECT_EQ(Source[i], joined[static_cast<long>(i) + 1]);
  EXPECT_EQ(Source.size(), joined.size());

  const ProofLine* line = nullptr;
  const ProofDoubt* rice = doubtOn(read.record, "米", &line);
  ASSERT_NE(nullptr, rice);
  EXPECT_EQ("ambiguous", rice->reason);
  const ProofLine* line2 = nullptr;
  const ProofDoubt* enough = doubtOn(read.record, "十分", &line2);
  ASSERT_NE(nullptr, enough);
  const ProofLine* line3 = nullptr;
  const ProofDoubt* unknown = doubtOn(read.record, "丗界", &line3);
  ASSERT_NE(nullptr, unknown);
  EXPECT_EQ("unknown", unknown->reason);
  EXPECT_EQ(2, line3->source);

  // Each alternative's cells, and the cells of the reading chosen where the doubt stands,
  // are those tactiko /N gives the kana.
  std::vector<std::string> readings, expected;
  bool hasBei = false, hasJippun = false;
  for (const ProofDoubt* d : {rice, enough}) {
    ASSERT_FALSE(d->alternatives.empty()) << d->word;
    for (const ProofAlternative& a : d->alternatives) {
      readings.push_back(a.reading);
      expected.push_back(a.cells);
      hasBei = hasBei || a.reading == "ベイ";
      hasJippun = hasJippun || a.reading == "ジップン";
    }
  }
  EXPECT_TRUE(hasBei);
  EXPECT_TRUE(hasJippun);
  readings.push_back(rice->reading);
  expected.push_back(line->cells.substr(rice->cell - 1, rice->length));
  readings.push_back(enough->reading);
  expected.push_back(line2->cells.substr(enough->cell - 1, enough->length));
  const std::vector<std::string> tactiko = cellsByTactiko(readings);
  ASSERT_GE(tactiko.size(), readings.size());
  for (std::size_t i = 0; i < readings.size(); ++i) EXPECT_EQ(tactiko[i], expected[i]) << readings[i];
}

// Without -b the record is that of the page file tactiko /N makes of the Notation text.
TEST_F(KanaProof, ARecordOfTheTextFitsThePageFileTactikoMakes) {
  writeFile(dir.file("in.txt"), sourceText());
  const RunResult r = kana({"--proof", "text.proof", "in.txt", "out.txt"});
  ASSERT_EQ(0, r.status) << r.err;
  ASSERT_EQ(0, runProgramIn(dir.path(), TACTIKO_EXE, {"/N3222", "out.txt", "two.bse"}).status);
  const BookText b = book("two.bse");
  const ProofReading read = record("text.proof", b);
  EXPECT_TRUE(read.usable && read.sameBook);
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  EXPECT_EQ(b.lines.size(), read.record.lines.size());
  EXPECT_EQ(Source[0], read.record.lines.at(0).print);

  const RunResult refused = kana({"--no-wrap", "--proof", "x.proof", "in.txt", "out2.txt"});
  EXPECT_EQ(1, refused.status);
  EXPECT_NE(std::string::npos, refused.err.find("--no-wrap")) << refused.err;
}
