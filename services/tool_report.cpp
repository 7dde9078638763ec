// services/tool_report.cpp - messages of the companion tools through the console layer.
#include "services/tool_report.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "frame/run_state.h"
#include "platform/console.h"
#include "services/version.h"

namespace {

constexpr int MessageSize = 1024;  // a longer message (a very long file name) is cut
constexpr int NameSize = 32;

// The tool's name, set at its start (the findings of the file at hand are in the run state).
char reportName[NameSize] = "tactiko";

void printProblem(const char* format, va_list args) {
  char text[MessageSize];
  const int used = std::snprintf(text, sizeof text, "%s: ", reportName);
  // One byte stays free for the line end, so a cut message still ends its line.
  std::vsnprintf(text + used, sizeof text - static_cast<std::size_t>(used) - 1, format, args);
  const std::size_t length = std::strlen(text);
  text[length] = '\n';
  text[length + 1] = '\0';
  consoleError(text);
}

}  // namespace

void setReportName(const char* name) { std::snprintf(reportName, sizeof reportName, "%s", name); }

void reportProblem(const char* format, ...) {
  va_list args;
  va_start(args, format);
  printProblem(format, args);
  va_end(args);
}

void reportFinding(const char* format, ...) {
  if (++state.outcome.brfFindings > MaxFindings) return;
  va_list args;
  va_start(args, format);
  printProblem(format, args);
  va_end(args);
}

void reportHiddenFindings(const char* file) {
  if (state.outcome.brfFindings > MaxFindings) reportProblem("%s: %ld more not shown", file, state.outcome.brfFindings - MaxFindings);
}

void reportDuplex(const char* file, long pages) {
  const long sheets = (pages + 1) / 2;
  reportProblem("%s: \xE4\xB8\xA1\xE9\x9D\xA2 (interpoint): %ld page%s on %ld sheet%s", file, pages,
                pages == 1 ? "" : "s", sheets, sheets == 1 ? "" : "s");
}

void reportBusy(const char* file) {
  reportProblem("%s: \xE3\x81\xBB\xE3\x81\x8B\xE3\x81\xAE\xE3\x83\x97\xE3\x83\xAD\xE3\x82\xBB\xE3\x82\xB9\xE3\x81\x8C\xE7\xB7\xA8\xE9\x9B\x86\xE4\xB8\xAD\xE3\x81\xAE\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB\xE3\x81\xA7\xE3\x81\x99\x2E", file);  // ほかのプロセスが編集中のファイルです.
}

void reportInputNotRegular(const char* file) {
  reportProblem("%s: \xE5\x85\xA5\xE5\x8A\x9B\xE3\x81\xAF\xE9\x80\x9A\xE5\xB8\xB8\xE3\x81\xAE\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB\xE3\x81\xA7\xE3\x81\xAA\xE3\x81\x91\xE3\x82\x8C\xE3\x81\xB0\xE3\x81\xAA\xE3\x82\x8A\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93", file);  // 入力は通常のファイルでなければなりません
}

void reportStrayEndMarks(const char* file, long page, long line, long marks) {
  if (marks <= 0) return;
  reportFinding("%s: page %ld, line %ld: %ld byte%s 0x1A (a DOS end of file) inside the page area, left out; "
                "the lines behind it follow",
                file, page, line, marks, marks == 1 ? "" : "s");
}

void resetFindings() { state.outcome.brfFindings = 0; }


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

void reportVersion(const char* program) { reportResult("%s (TACTIKO) %s\n", program, ProductVersion); }
