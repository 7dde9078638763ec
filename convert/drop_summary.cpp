// convert/drop_summary.cpp - telling, after "/N" and "/B", what the translation lost.
#include "convert/drop_summary.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "convert/messages.h"
#include "frame/bounded.h"
#include "frame/run_state.h"
#include "platform/console.h"
#include "platform/utf8_to_sjis.h"

void startDropReport(long line) {
  state.conversion.dropReport = DropReport{};
  state.conversion.dropReport.recording = true;
  state.conversion.dropReport.inputLine = line;
}

void recordEncodingLoss(const TextLineLoss& loss) {
  DropReport& report = state.conversion.dropReport;
  if (!report.recording || !loss.any()) return;
  if (!report.encodingLoss.any()) report.firstEncodingLossLine = report.inputLine;
  report.encodingLoss.add(loss);
}

namespace {

// Characters Shift-JIS lacks are named by their code points, which any console can show.
void appendEncodingLoss(char (&summary)[1024]) {
  const TextLineLoss& loss = state.conversion.dropReport.encodingLoss;
  char part[256];
  if (loss.unconvertible > 0) {
    std::snprintf(part, sizeof part, MsgConvertNoShiftJis, loss.unconvertible,
                  state.conversion.dropReport.firstEncodingLossLine);
    appendBounded(summary, part);
    const std::u32string examples(loss.examples, loss.exampleCount);
    appendBounded(summary, " ");
    appendBounded(summary, describeCodePoints(examples, TextLineLoss::Examples).c_str());
    appendBounded(summary, "\n");
  }
  if (loss.invalid > 0) {
    std::snprintf(part, sizeof part, MsgConvertBadUtf8, loss.invalid);
    appendBounded(summary, part);
  }
}

}  // namespace

void finishDropReport() {
  DropReport& report = state.conversion.dropReport;
  report.recording = false;
  // A clean file: nothing on standard error.
  if (report.dropped == 0 && report.cutLines == 0 && !report.encodingLoss.any()) return;
  char summary[1024] = "";
  char part[256];
  appendEncodingLoss(summary);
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
