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

// Counts item into a list of distinct examples; false when it was one already or the
// list is full.
bool addExample(char (&examples)[DropReport::Examples][DropReport::ExampleSize], int& exampleCount,
                const char* item) {
  for (int i = 0; i < exampleCount; ++i) {
    if (std::strcmp(examples[i], item) == 0) return false;
  }
  if (exampleCount == DropReport::Examples) return false;
  std::memcpy(examples[exampleCount++], item, DropReport::ExampleSize);
  return true;
}

void count(const char* item) {
  DropReport& report = state.conversion.dropReport;
  if (report.dropped++ == 0) report.firstDropLine = report.inputLine;
  addExample(report.examples, report.exampleCount, item);
}

}  // namespace

void noteDroppedCharacter(LineDrops& drops, const char* bytes, std::size_t n) {
  if (n == 0 || n > 2) return;
  ++drops.count;
  if (drops.exampleCount == DropReport::Examples) return;  // the report can take no more of this line
  char item[DropReport::ExampleSize];
  describeCharacter(bytes, n, item);
  addExample(drops.examples, drops.exampleCount, item);
}

void recordLineDrops(const LineDrops& drops) {
  DropReport& report = state.conversion.dropReport;
  if (!report.recording || drops.count == 0) return;
  if (report.dropped == 0) report.firstDropLine = report.inputLine;
  report.dropped += drops.count;
  for (int i = 0; i < drops.exampleCount; ++i) addExample(report.examples, report.exampleCount, drops.examples[i]);
}

void recordDroppedGroup(int dotBits) {
  if (!state.conversion.dropReport.recording) return;
  char item[DropReport::ExampleSize];
  describeGroup(dotBits & 0x3F, item);
  count(item);
}

void recordCutLine() {
  DropReport& report = state.conversion.dropReport;
  if (!report.recording || report.lastCutLine == report.inputLine) return;
  if (report.cutLines++ == 0) report.firstCutLine = report.inputLine;
  report.lastCutLine = report.inputLine;
}
