// layout/layout_report.cpp - messages of tactiko-layout through the console layer.
#include "layout/layout_report.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/console.h"

namespace {

constexpr int MessageSize = 1024;  // a longer message (a very long file name) is cut
constexpr char Prefix[] = "tactiko-layout: ";

}  // namespace

void reportLayoutProblem(const char* format, ...) {
  char text[MessageSize];
  std::memcpy(text, Prefix, sizeof Prefix);
  const std::size_t used = sizeof Prefix - 1;
  va_list args;
  va_start(args, format);
  // One byte stays free for the line end, so a cut message still ends its line.
  std::vsnprintf(text + used, sizeof text - used - 1, format, args);
  va_end(args);
  const std::size_t length = std::strlen(text);
  text[length] = '\n';
  text[length + 1] = '\0';
  consoleError(text);
}

void reportLayoutResult(const char* format, ...) {
  char text[MessageSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  reportLayoutText(text);
}

void reportLayoutText(const char* text) {
  consolePrint(text);
  flushConsole();
}
