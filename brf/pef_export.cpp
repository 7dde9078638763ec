// brf/pef_export.cpp - BASE pages out as a PEF document: a checking pass, then a writing pass.
#include "brf/pef_export.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "brf/brf_code.h"
#include "brf/brf_export.h"
#include "brf/pef_format.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "platform/same_file.h"
#include "platform/shift_jis.h"
#include "platform/utf8_to_sjis.h"
#include "services/tool_output.h"
#include "services/tool_report.h"

namespace {

// One body line of the BASE file, whole, with where it stands.
struct BaseLine {
  long number = 0;      // 0-based over the whole body
  long page = 0;        // 0-based
  long lineInPage = 0;  // 0-based
  std::string cells;    // its code bytes, without the line end
};

// Calls take(line) for every body line; a line longer than a read is put together
// from its pieces, and a last line without its line end counts as a line.
template <typename Take>
void forEachBaseLine(Take take) {
  state.brailleFile.seek(BodyOffset);
  BaseLine line;
  bool open = false;
  int size;
  char piece[WorkLineSize];
  while ((size = state.brailleFile.readLine(piece, WorkLineSize)) > 0) {
    const bool ends = piece[size - 1] == '\n';
    line.cells.append(piece, static_cast<std::size_t>(ends ? size - 1 : size));
    open = !ends;
    if (!ends) continue;
    take(line);
    ++line.number;
    line.page = line.number / state.linesPerPage;
    line.lineInPage = line.number % state.linesPerPage;
    line.cells.clear();
  }
  if (open) take(line);
}

bool isLeftOut(const BaseLine& line, const PefExportOptions& options) {
  return !options.pageLines && line.lineInPage == 0;
}

// The checking pass; gives the width of the PEF pages, or 0 when nothing may be written.
long checkBase(const PefExportOptions& options) {
  long bad = 0, longest = 0;
  forEachBaseLine([&](const BaseLine& line) {
    if (isLeftOut(line, options)) return;
    for (std::size_t i = 0; i < line.cells.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(line.cells[i]);
      if (dotsOfCode(c) >= 0) continue;
      ++bad;
      reportFinding("%s: page %ld, line %ld, column %zu: byte 0x%02X is no braille code character",
                    options.basePath, line.page + 1, line.lineInPage + 1, i + 1, c);
    }
    const long cells = static_cast<long>(line.cells.size());
    if (cells > state.cellsPerLine) {
      reportFinding("%s: page %ld, line %ld: %ld cells, more than the %d of a line", options.basePath,
                    line.page + 1, line.lineInPage + 1, cells, state.cellsPerLine);
    }
    if (cells > longest) longest = cells;
  });
  reportHiddenFindings(options.basePath);
  if (bad > 0) {
    reportProblem("%s: %ld bytes are no braille code characters; %s not written", options.basePath, bad,
                  options.pefPath);
    return 0;
  }
  if (longest <= state.cellsPerLine) return state.cellsPerLine;
  reportProblem("%s: the PEF pages are made %ld cells wide, as its longest line", options.pefPath, longest);
  return longest;
}

bool isUtf8(const std::string& bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < bytes.size();) {
    const int length = utf8SequenceLength(data + i, bytes.size() - i);
    if (length <= 0) return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

// XML text: the five special characters as references, control characters (which XML
// cannot carry) as "?". A name that is no UTF-8 is taken for Shift-JIS, as the program's
// own names are; what that cannot read becomes "?" too.
std::string xmlText(const std::string& bytes) {
  std::string utf8;
  if (isUtf8(bytes)) {
    utf8 = bytes;
  } else {
    appendShiftJisAsUtf8(bytes.data(), bytes.size(), true, utf8);
  }
  std::string text;
  for (const char c : utf8) {
    switch (c) {
      case '&': text += "&amp;"; break;
      case '<': text += "&lt;"; break;
      case '>': text += "&gt;"; break;
      case '"': text += "&quot;"; break;
      case '\'': text += "&apos;"; break;
      default: text += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
  }
  return text;
}

// The file name without its folders and its last extension.
std::string titleOf(const char* path) {
  std::string name(path);
  const std::size_t slash = name.rfind('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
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
            xmlText(titleOf(options.basePath)) + "</dc:title>\n      <dc:date>" + date +
            "</dc:date>\n    </meta>\n  </head>\n  <body>\n    <volume cols=\"" + std::to_string(cols) +
            "\" rows=\"" + std::to_string(state.linesPerPage) +
            "\" rowgap=\"0\" duplex=\"false\">\n      <section>\n");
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
  reportResult("%s: %ld pages of %ld cells and %d rows\n", options.pefPath, pages, cols, state.linesPerPage);
  return 0;
}
