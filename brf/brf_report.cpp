// brf/brf_report.cpp - messages of tactiko-brf through the console layer.
#include "brf/brf_report.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "frame/run_state.h"
#include "platform/console.h"

namespace {

constexpr int MessageSize = 1024;  // a longer message (a very long file name) is cut
constexpr char Prefix[] = "tactiko-brf: ";

void printProblem(const char* format, va_list args) {
  char text[MessageSize];
  std::memcpy(text, Prefix, sizeof Prefix);
  const std::size_t used = sizeof Prefix - 1;
  // One byte stays free for the line end, so a cut message still ends its line.
  std::vsnprintf(text + used, sizeof text - used - 1, format, args);
  const std::size_t length = std::strlen(text);
  text[length] = '\n';
  text[length + 1] = '\0';
  consoleError(text);
}

}  // namespace

void reportProblem(const char* format, ...) {
  va_list args;
  va_start(args, format);
  printProblem(format, args);
  va_end(args);
}

void reportFinding(const char* format, ...) {
  if (++state.brfFindings > MaxFindings) return;
  va_list args;
  va_start(args, format);
  printProblem(format, args);
  va_end(args);
}

void reportHiddenFindings(const char* file) {
  if (state.brfFindings > MaxFindings) reportProblem("%s: %ld more not shown", file, state.brfFindings - MaxFindings);
}

void resetFindings() { state.brfFindings = 0; }

void reportText(const char* text) {
  consolePrint(text);
  flushConsole();
}

void reportUsage(const char* text) { consoleError(text); }

void reportResult(const char* format, ...) {
  char text[MessageSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  reportText(text);
}
