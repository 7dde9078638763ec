// tables/drop_record.cpp - counting what the translation loses, and the first few distinct items.
#include "tables/drop_record.h"

#include <cstdio>
#include <cstring>

#include "frame/run_state.h"
#include "platform/shift_jis.h"

namespace {

bool isShownAsItIs(const unsigned char* bytes, std::size_t n) {
  if (n == 2) return isLeadByte(bytes[0]) && bytes[1] >= 0x40 && bytes[1] != 0x7F && bytes[1] <= 0xFC;
  return (bytes[0] >= 0x21 && bytes[0] <= 0x7E) || (bytes[0] >= 0xA1 && bytes[0] <= 0xDF);  // half-width kana
}

// The item as the summary shows it: the character itself where the console can show it,
// else its bytes in hexadecimal.
void describeCharacter(const char* bytes, std::size_t n, char* out) {
  const auto* raw = reinterpret_cast<const unsigned char*>(bytes);
  if (isShownAsItIs(raw, n)) {
    std::memcpy(out, bytes, n);
    out[n] = '\0';
  } else if (n == 2) {
    std::snprintf(out, DropReport::ExampleSize, "<%02X%02X>", raw[0], raw[1]);
  } else {
    std::snprintf(out, DropReport::ExampleSize, "<%02X>", raw[0]);
  }
}

// A dot group as its dot numbers in brackets, "(0)" for the pattern without dots.
void describeGroup(int dotBits, char* out) {
  std::size_t at = 0;
  out[at++] = '(';
  for (int dot = 0; dot < 6; ++dot) {
    if ((dotBits & (1 << dot)) != 0) out[at++] = static_cast<char>('1' + dot);
  }
  if (dotBits == 0) out[at++] = '0';
  out[at++] = ')';
  out[at] = '\0';
}

void count(const char* item) {
  DropReport& report = state.dropReport;
  if (report.dropped++ == 0) report.firstDropLine = report.inputLine;
  for (int i = 0; i < report.exampleCount; ++i) {
    if (std::strcmp(report.examples[i], item) == 0) return;
  }
  if (report.exampleCount == DropReport::Examples) return;
  std::memcpy(report.examples[report.exampleCount++], item, DropReport::ExampleSize);
}

}  // namespace

void recordDroppedCharacter(const char* bytes, std::size_t n) {
  if (!state.dropReport.recording || n == 0 || n > 2) return;
  char item[DropReport::ExampleSize];
  describeCharacter(bytes, n, item);
  count(item);
}

void recordDroppedGroup(int dotBits) {
  if (!state.dropReport.recording) return;
  char item[DropReport::ExampleSize];
  describeGroup(dotBits & 0x3F, item);
  count(item);
}

void recordCutLine() {
  DropReport& report = state.dropReport;
  if (!report.recording || report.lastCutLine == report.inputLine) return;
  if (report.cutLines++ == 0) report.firstCutLine = report.inputLine;
  report.lastCutLine = report.inputLine;
}
