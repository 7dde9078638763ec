// convert/drop_summary.cpp - telling, after "/N" and "/B", what the translation lost.
#include "convert/drop_summary.h"

#include <cstdio>
#include <cstring>

#include "convert/messages.h"
#include "frame/bounded.h"
#include "frame/run_state.h"
#include "platform/console.h"

void startDropReport(long line) {
  state.dropReport = DropReport{};
  state.dropReport.recording = true;
  state.dropReport.inputLine = line;
}

void finishDropReport() {
  DropReport& report = state.dropReport;
  report.recording = false;
  if (report.dropped == 0 && report.cutLines == 0) return;  // a clean file: nothing on standard error
  char summary[1024] = "";
  char part[256];
  if (report.dropped > 0) {
    std::snprintf(part, sizeof part, MsgConvertDropped, report.dropped, report.firstDropLine);
    appendBounded(summary, part);
    for (int i = 0; i < report.exampleCount; ++i) {
      appendBounded(summary, " ");
      appendBounded(summary, report.examples[i]);
    }
    appendBounded(summary, "\n");
  }
  if (report.cutLines > 0) {
    std::snprintf(part, sizeof part, MsgConvertCutLines, report.cutLines, report.firstCutLine);
    appendBounded(summary, part);
  }
  consoleError(summary);
}
