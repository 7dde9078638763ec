// fuzz/fuzz_convert.cpp - "/N" and "/B" of an arbitrary text file, and "/R" of arbitrary
// BASE bytes, with the shipped tables; what "/R" writes is compared with the tests'
// literal rendering and substitution.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>

#include "frame/decimal.h"
#include "frame/run_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/text_stream.h"
#include "tables/literal_tables.h"

namespace {

literal::Lines tableLines(const std::string& path) {
  TextStream file;
  file.open(path.c_str(), "r");
  return literal::readLines(file);
}

// The text "/R" writes for the BASE file at path, or "" when it refuses the header.
std::string expectedText(const std::string& path, bool dropPageLines) {
  static const literal::Lines tenji = tableLines(fuzzDir() + "/TENJI.DAT");
  static const literal::Lines zen2zen = tableLines(fuzzDir() + "/ZEN2ZEN.DAT");
  TextStream file;
  file.open(path.c_str(), "r");
  char line[WorkLineSize];
  file.readLine(line, sizeof line);
  line[std::strcspn(line, "\n")] = '\0';
  if (std::strlen(line) != 512) return "";
  const int lines = readDecimal<std::int16_t>(line + 508).value_or(0) % 100;
  std::string text;
  int page = 1;
  int inPage = 0;
  bool pieceStartsLine = true;
  for (int length; (length = file.readLine(line, sizeof line)) > 0;) {
    ++inPage;
    std::string codes(line, static_cast<std::size_t>(length));
    const bool wholeLine = codes.back() == '\n' && pieceStartsLine;
    pieceStartsLine = codes.back() == '\n';
    if (pieceStartsLine) codes.pop_back();
    std::string rendered;
    int numberMode = 0, letterMode = 0, capitalWord = 0;
    literal::render(codes, tenji, rendered, numberMode, letterMode, capitalWord);
    rendered = literal::substitute(rendered, zen2zen);
    if (inPage == 1 && !dropPageLines) text += "$P" + std::to_string(page) + "\r\n";
    // Only a whole line in the form of a page line (blanks, then perhaps a number) is dropped.
    static const std::regex pageLine(" +(#[A-J]*)?");
    const bool dropped = dropPageLines && inPage == 1 && wholeLine && std::regex_match(codes, pageLine);
    if (!dropped) text += rendered + "\x81\xab\r\n";
    if (inPage >= lines) {
      inPage = 0;
      ++page;
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts = splitInput(data, size, 2);
  const std::string dir = fuzzDir();
  writeBytes(dir + "/IN.TXT", parts[0]);
  const char* switches[] = {"/N", "/NP", "/B", "/N3205"};
  const std::string sw = switches[size % 4];
  std::remove((dir + "/OUT.BSE").c_str());
  const int status = runProgramInProcess({"tactiko", sw, "IN.TXT", "OUT.BSE"}, "");
  if (status == 0 && !headerAccepted(dir + "/OUT.BSE")) std::abort();
  // What "/N" or "/B" wrote, "/R" reads back.
  if (status == 0 && runProgramInProcess({"tactiko", "/R", "OUT.BSE", "BACK.TXT"}, "") != 0) std::abort();
  writeBytes(dir + "/RAW.BSE", parts[1]);
  const bool drop = size % 2 != 0;
  std::remove((dir + "/RAW.TXT").c_str());
  const int reverse = runProgramInProcess({"tactiko", drop ? "/RP" : "/R", "RAW.BSE", "RAW.TXT"}, "");
  if (readBytes(dir + "/RAW.BSE") != parts[1]) std::abort();  // /R only reads its input
  if (reverse == 0 && readBytes(dir + "/RAW.TXT") != expectedText(dir + "/RAW.BSE", drop)) std::abort();
  return 0;
}
