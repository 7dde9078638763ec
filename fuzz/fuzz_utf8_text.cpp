// fuzz/fuzz_utf8_text.cpp - UTF-8 detection, the fold into CP932 and the text line reader
// on arbitrary bytes: the same answers however the bytes are cut.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/run_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/text_line_reader.h"
#include "platform/utf8_sniffer.h"
#include "platform/utf8_to_sjis.h"

namespace {

bool sniffInSteps(const std::string& text, std::size_t step) {
  Utf8Sniffer sniffer;
  for (std::size_t i = 0; i < text.size(); i += step) {
    if (!sniffer.feed(text.data() + i, std::min(step, text.size() - i))) break;
  }
  return sniffer.isUtf8();
}

// Converting in two calls, the cut sequence carried over, gives what one call gives.
void checkCutConversion(const std::string& text, std::size_t cut) {
  std::string whole;
  const Utf8Conversion all = appendUtf8AsCp932(text.data(), text.size(), true, whole);
  std::string parts;
  const Utf8Conversion first = appendUtf8AsCp932(text.data(), cut, false, parts);
  if (first.keptBack > cut || first.keptBack > 3) std::abort();
  const std::string rest = text.substr(cut - first.keptBack);
  const Utf8Conversion second = appendUtf8AsCp932(rest.data(), rest.size(), true, parts);
  if (parts != whole || first.dropped + second.dropped != all.dropped ||
      first.invalidCount + second.invalidCount != all.invalidCount) {
    std::abort();
  }
}

// What a text-mode stream gives of the stored bytes: CR dropped, 0x1A ends the file.
std::string asRead(const std::string& stored) {
  std::string text;
  for (const char c : stored) {
    if (c == '\x1A') break;
    if (c != '\r') text += c;
  }
  return text;
}

// The reader's pieces join to the conversion of the whole text; each is within the limit
// and ends at a line end, or is full, or is the last.
void checkReader(const std::string& bytes, int limit) {
  const std::string path = fuzzDir() + "/TEXT.TXT";
  writeBytes(path, bytes);
  TextStream stream;
  if (!stream.open(path.c_str(), "r")) std::abort();
  TextLineReader reader(stream);
  reader.start(TextEncodingChoice::Utf8);
  std::vector<std::string> pieces;
  char buf[64];
  int got;
  while ((got = reader.readLine(buf, limit)) > 0) pieces.emplace_back(buf, static_cast<std::size_t>(got));
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string& piece = pieces[i];
    const bool last = i + 1 == pieces.size();
    if (piece.size() > static_cast<std::size_t>(limit - 1)) std::abort();
    if (piece.back() != '\n' && piece.size() != static_cast<std::size_t>(limit - 1) && !last) std::abort();
    joined += piece;
  }
  std::string text = asRead(bytes);
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  std::string expected;
  appendUtf8AsCp932(text.data(), text.size(), true, expected);
  if (joined != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  startRun();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool utf8 = sniffInSteps(text, size + 1);
  for (std::size_t step : {1u, 3u, 7u}) {
    if (sniffInSteps(text, step) != utf8) std::abort();
  }
  if (utf8 && text.compare(0, 3, "\xEF\xBB\xBF") != 0) {
    std::string out;
    if (appendUtf8AsCp932(text.data(), text.size(), true, out).invalidCount != 0) std::abort();  // valid throughout
  }
  checkCutConversion(text, size == 0 ? 0 : data[0] % (size + 1));
  checkReader(text, size == 0 ? 2 : 2 + data[size - 1] % 60);  // limits up to 61 bytes
  return 0;
}
