// fuzz/fuzz_kana.cpp - tactiko-kana's readers and rule layer without MeCab: the input
// reader and widening, the user dictionary reader, and the rules and page layout on a
// token table, each checked for what it promises.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frame/run_state.h"
#include "fuzz/fuzz_support.h"
#include "kana/braille_tables.h"
#include "kana/encoding.h"
#include "kana/input_reader.h"
#include "kana/kana_text.h"
#include "kana/line_pieces.h"
#include "kana/notation_writer.h"
#include "kana/rules.h"
#include "kana/widen.h"
#include "kana/word_list.h"
#include "kana/token_tables.h"  // tests/kana: tokens from "surface|pos|reading..." lines

namespace {

constexpr std::size_t NotationLineLimit = 1023;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_kana: %s\n", what);
  std::abort();
}

// Every line decodes to UTF-8, and widening leaves no half-width ASCII.
std::string readInput(const std::string& bytes, InputEncoding encoding) {
  const std::string path = fuzzDir() + "/in.txt";
  writeBytes(path, bytes);
  InputReader reader;
  check(reader.open(path.c_str(), encoding), "input not opened");
  std::string line, all;
  std::vector<BadByte> bad;
  while (reader.nextLine(line, bad)) {
    check(isValidUtf8(line), "decoded line is not UTF-8");
    const std::string wide = widenText(line);
    for (unsigned char c : wide) check(c >= 0x80, "half-width byte after widening");
    all += wide;
  }
  return all;
}

void checkSpans(const WordList& words, const std::string& text) {
  std::size_t last = 0;
  for (const WordMatch& m : words.findUserSpans(text)) {
    check(m.begin >= last && m.end > m.begin && m.end <= text.size(), "span out of order or bounds");
    check(text.compare(m.begin, m.end - m.begin, m.entry->surface) == 0, "span is not its entry");
    last = m.end;
  }
}

TokenTable readTokens(const std::string& bytes) {
  TokenTable table;
  std::size_t from = 0;
  for (std::size_t at; from < bytes.size(); from = at + 1) {
    at = bytes.find('\n', from);
    if (at == std::string::npos) at = bytes.size();
    std::string row = bytes.substr(from, at - from);
    if (!isValidUtf8(row)) continue;  // the analyser gives UTF-8 only
    table.push_back(tok(row));
  }
  return table;
}

// The pieces of a widened text give it back whole, each within the limit and cut between
// characters; the limit is small here so that every rule of the cut is reached.
void checkPieces(const std::string& text, std::size_t limit) {
  std::string joined;
  for (std::string_view piece : splitSentences(text, limit)) {
    check(text.size() <= limit || (!piece.empty() && piece.size() <= limit), "piece empty or over the limit");
    check(isValidUtf8(std::string(piece)), "piece cut inside a character");
    joined += piece;
  }
  check(joined == text, "pieces are not the text");
}

// The paragraph written in two pieces of units is the paragraph written whole.
void checkLayout(const std::vector<std::string>& units) {
  const NotationWriter writer(state.place.cellsPerLine, countCells, lineEndForm);
  const std::string text = writer.writeParagraph(writer.fitUnits(units));
  const std::size_t half = units.size() / 2;
  NotationWriter::Paragraph paragraph(writer, nullptr);
  paragraph.add(writer.fitUnits({units.begin(), units.begin() + static_cast<long>(half)}, true));
  std::string pieces = paragraph.take();
  paragraph.add(writer.fitUnits({units.begin() + static_cast<long>(half), units.end()}, half == 0));
  paragraph.finish();
  check(pieces + paragraph.take() == text, "paragraph written in pieces differs");
  check(text.size() >= 3 && text.compare(text.size() - 3, 3, "/\r\n") == 0, "paragraph without its line end");
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) {
    check(at - from <= NotationLineLimit, "text line longer than a read of /N");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The shipped tables are opened once: the rules and the layout only read them.
  static const bool tables = [] {
    startRun();
    setenv("TACTIKO_DIR", fuzzDir().c_str(), 1);
    std::string error;
    return openBrailleTables(error);
  }();
  check(tables, "shipped tables not opened");
  const std::vector<std::string> parts = splitInput(data, size, 3);
  const InputEncoding encoding = size > 0 && data[0] % 4 == 1 ? InputEncoding::ShiftJis
                                 : size > 0 && data[0] % 4 == 2 ? InputEncoding::Utf8
                                 : size > 0 && data[0] % 4 == 3 ? InputEncoding::EucJp
                                                                : InputEncoding::Auto;
  const std::string text = readInput(parts[0], encoding);
  WordList words;
  words.read(parts[1], true);
  checkSpans(words, text);
  checkPieces(text, 12 + (size > 1 ? data[1] % 32 : 0));
  TokenTable tokens = readTokens(parts[2]);
  const std::vector<std::string> units = applyRules(tokens, words);
  for (const std::string& unit : units) check(!unit.empty(), "empty unit");
  checkLayout(units);
  return 0;
}
