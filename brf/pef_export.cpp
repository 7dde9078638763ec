// brf/pef_export.cpp - BASE pages out as a PEF document: a checking pass, then a writing pass.
#include "brf/pef_export.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "brf/base_lines.h"
#include "brf/brf_code.h"
#include "brf/brf_export.h"
#include "brf/pef_format.h"
#include "brf/xml_text.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "platform/same_file.h"
#include "services/tool_output.h"
#include "services/tool_report.h"

namespace {

bool isLeftOut(const BaseLine& line, const PefExportOptions& options) {
  return !options.pageLines && line.lineInPage == 0;
}

// The checking pass; gives the width of the PEF pages, or 0 when nothing may be written.
long checkBase(const PefExportOptions& options) {
  long bad = 0, longest = 0;
  forEachBaseLine([&](const BaseLine& line) {
    reportStrayEndMarks(options.basePath, line.page + 1, line.lineInPage + 1, line.strayEndMarks);
    if (isLeftOut(line, options)) return true;
    for (std::size_t i = 0; i < line.cells.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(line.cells[i]);
      if (dotsOfCode(c) >= 0) continue;
      ++bad;
      reportFinding("%s: page %ld, line %ld, column %zu: byte 0x%02X is no braille code character",
                    options.basePath, line.page + 1, line.lineInPage + 1, i + 1, c);
    }
    const long cells = static_cast<long>(line.cells.size());
    if (cells > state.place.cellsPerLine) {
      reportFinding("%s: page %ld, line %ld: %ld cells, more than the %d of a line", options.basePath,
                    line.page + 1, line.lineInPage + 1, cells, state.place.cellsPerLine);
    }
    if (cells > longest) longest = cells;
    return true;
  });
  reportHiddenFindings(options.basePath);
  if (bad > 0) {
    reportProblem("%s: %ld bytes are no braille code characters; %s not written", options.basePath, bad,
                  options.pefPath);
    return 0;
  }
  if (longest <= state.place.cellsPerLine) return state.place.cellsPerLine;
  reportProblem("%s: the PEF pages are made %ld cells wide, as its longest line", options.pefPath, longest);
  return longest;
}

void writeText(const std::string& text) { state.textFile.write(text.data(), text.size()); }

void writeHead(const PefExportOptions& options, long cols) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16], stamp[32];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &local);
  writeText(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<pef version=\"") + PefVersion +
            "\" xmlns=\"" + PefNamespace + "\">\n  <head>\n    <meta xmlns:dc=\"" + DublinCoreNamespace +
            "\">\n      <dc:format>" + PefMimeType + "</dc:format>\n      <dc:identifier>tactiko-" + stamp +
            "-" + std::to_string(::getpid()) + "</dc:identifier>\n      <dc:title>" +
            xmlText(fileNameOf(options.basePath, true)) + "</dc:title>\n      <dc:date>" + date +
            "</dc:date>\n    </meta>\n  </head>\n  <body>\n    <volume cols=\"" + std::to_string(cols) +
            "\" rows=\"" + std::to_string(state.place.linesPerPage) +
            "\" rowgap=\"0\" duplex=\"" + (options.duplex ? "true" : "false") + "\">\n      <section>\n");
}

// A pattern is three UTF-8 bytes: U+2800 plus the dot bits, which stay below 0x40.
void writeRow(const std::string& cells) {
  std::string row = "          <row>";
  for (const char c : cells) {
    row += "\xE2\xA0";
    row += static_cast<char>(0x80 | dotsOfCode(static_cast<unsigned char>(c)));
  }
  row += "</row>\n";
  writeText(row);
}

// Returns the count of pages written.
long writeBody(const PefExportOptions& options) {
  long pageOpen = -1;
  forEachBaseLine([&](const BaseLine& line) {
    if (line.page != pageOpen) {
      if (pageOpen >= 0) writeText("        </page>\n");
      writeText("        <page>\n");
      pageOpen = line.page;
    }
    if (!isLeftOut(line, options)) writeRow(line.cells);
    return true;
  });
  // A section holds at least one page, so a file without lines gives one empty page.
  writeText(pageOpen >= 0 ? "        </page>\n" : "        <page/>\n");
  writeText("      </section>\n    </volume>\n  </body>\n</pef>\n");
  return pageOpen >= 0 ? pageOpen + 1 : 1;
}

bool createPef(const PefExportOptions& options) {
  if (isSameFile(options.basePath, options.pefPath)) {
    reportProblem("%s: is the BASE file itself; not written", options.pefPath);
    return false;
  }
  if (!holdToolOutputs({options.pefPath})) return false;
  if (!openToolOutput(state.textFile, options.pefPath, "w")) {
    reportProblem("%s: cannot create the PEF file", options.pefPath);
    return false;
  }
  return true;
}

bool finishPef(const char* path) {
  // A cut document would be refused by every reader, or worse, not: the old file stays instead.
  if (finishToolOutput(state.textFile, true)) return true;
  reportProblem("%s: cannot write the PEF file", path);
  return false;
}

}  // namespace

int exportPef(const PefExportOptions& options) {
  resetFindings();
  if (!openBaseToRead(options.basePath)) {
    closeAllStreams();
    return 1;
  }
  const long cols = checkBase(options);
  if (cols == 0 || !createPef(options)) {
    closeAllStreams();
    return 1;
  }
  writeHead(options, cols);
  const long pages = writeBody(options);
  state.brailleFile.close();
  if (!finishPef(options.pefPath)) return 1;
  if (options.duplex) reportDuplex(options.pefPath, pages);
  reportResult("%s: %ld pages of %ld cells and %d rows\n", options.pefPath, pages, cols, state.place.linesPerPage);
  return 0;
}
