// edit/core_calls.cpp - tactiko-edit's calls into the core, gathered so that a change
// below meets one file here.
#include "edit/core_calls.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "frame/bounded.h"
#include "frame/decimal.h"
#include "frame/fatal_exit.h"
#include "frame/messages.h"
#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/header.h"
#include "pagefile/page_line.h"
#include "platform/console.h"
#include "platform/control_filter.h"
#include "platform/byte_file.h"
#include "platform/file_replace.h"
#include "platform/program_dir.h"
#include "platform/shift_jis.h"
#include "platform/utf8_to_sjis.h"
#include "services/settings.h"
#include "services/table_files.h"
#include "services/tool_report.h"
#include "tables/cell_table.h"
#include "tables/render.h"
#include "tables/table_reader.h"
#include "tables/translate_line.h"

namespace {

constexpr std::size_t PieceBytes = 500;  // a typed line goes to the translation in pieces this long

}  // namespace

bool loadCore(EditSettings& settings, std::string& error) {
  initConsole();
  findProgramDir(state.programDir, sizeof state.programDir);
  copyBounded(state.configPath, state.programDir);
  appendBounded(state.configPath, "CONFIG.DAT");
  // The shipped settings, then the user's, as tactiko reads them.
  if (!loadSettings(state.configPath, userConfigPath().c_str(), nullptr)) {
    error = std::string(state.configPath) + ": " + std::strerror(errno);
    return false;
  }
  settings.cells = state.place.cellsPerLine;
  settings.lines = state.place.linesPerPage;
  settings.pageLines = state.editor.pageLine != 0;
  settings.numberPageLines = state.settings.numberPageLines != 0;
  settings.wordWrap = state.settings.wordWrap != 0;
  settings.chordWindowMs = state.settings.chordWindow;
  const char* failed = nullptr;
  if (!openTableFiles(failed)) {
    error = std::string(failed) + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool consoleIsUtf8() { return consoleEncoding() == ConsoleEncoding::Utf8; }

std::string forConsole(const std::string& utf8) {
  if (consoleIsUtf8()) return utf8;
  std::string sjis;
  appendUtf8AsCp932(utf8.data(), utf8.size(), true, sjis);
  return sjis;
}

std::string sjisToUtf8(const std::string& sjis) {
  std::string out;
  appendShiftJisAsUtf8(sjis.data(), sjis.size(), true, out);
  return out;
}

std::string typedToSjis(const std::string& typed) {
  std::string clean;
  ControlFilter().append(typed.data(), typed.size(), clean);
  if (!consoleIsUtf8()) return clean;
  std::string sjis;
  appendUtf8AsCp932(clean.data(), clean.size(), true, sjis);
  return sjis;
}

std::string cellReading(unsigned char code) {
  state.render.text[0] = '\0';
  state.render.numberMode = state.render.letterMode = 0;
  startRenderedLine();
  renderCell(code);
  const std::string sjis = state.render.text;
  state.render.text[0] = '\0';
  startRenderedLine();
  return sjisToUtf8(sjis);
}

int cellDots(unsigned char code) {
  const CellTable& table = currentCellTable();
  const int entry = table.byCode[code];
  if (entry < 0) return 0;
  // The pattern's bytes stand for dots 1 to 6; a "1" raises its dot.
  const std::string& pattern = table.entries[static_cast<std::size_t>(entry)].pattern;
  int bits = 0;
  for (std::size_t i = 0; i < pattern.size() && i < 6; ++i) {
    if (pattern[i] == '1') bits |= 1 << i;
  }
  return bits;
}

unsigned char codeOfDots(int dots) { return lookupCell(currentCellTable(), dots & 0x3F).code; }

std::string pageLineCells(long page, const FlowLayout& layout) {
  if (!layout.numbers && !layout.pageLineText.empty()) return layout.pageLineText;
  char text[PageLineSize];
  formatPageLine(text, page, layout.cells, layout.numbers);
  std::string cells = text;
  if (!cells.empty() && cells.back() == '\n') cells.pop_back();
  return cells;
}

TranslatedText translateTyped(const std::string& sjis) {
  TranslatedText result;
  result.items.push_back({FlowKind::Line, "", true});
  std::size_t from = 0;
  while (from < sjis.size()) {
    const std::size_t length = shiftJisPieceLength(sjis.data() + from, sjis.size() - from, PieceBytes);
    const LineCells cells = textToCells(sjis.substr(from, length).c_str());
    from += length;
    if (cells.dropped > 0) result.dropped = true;
    for (const char code : cells.codes) {
      if (code == '\n' || code == '\f') {
        if (code == '\f') result.items.push_back({FlowKind::PageBreak, "", true});
        result.items.push_back({FlowKind::Line, "", true});
      } else {
        result.items.back().cells += code;
      }
    }
  }
  return result;
}

SearchCells cellsOfSearchText(const std::string& typed) {
  if (!typed.empty() && typed[0] == '=') return searchCells(typed, consoleIsUtf8());
  return searchCells(typedToSjis(typed), false);
}

OpenResult openLockedBook(const char* path, const EditSettings& settings, OpenedBook& book) {
  TextStream& file = state.brailleFile;
  copyBounded(state.brailleFileName, path);
  bool created = false;
  if (!file.open(path, "r+", true)) {
    if (errno == EWOULDBLOCK) return OpenResult::Busy;
    struct stat info;
    // Never empty a file that exists but could not be opened for update.
    if (::stat(path, &info) == 0) return OpenResult::Unopenable;
    if (!file.open(path, "w+", true)) return errno == EWOULDBLOCK ? OpenResult::Busy : OpenResult::Unopenable;
    created = true;
  }
  // Scratch files a killed save left beside the book go once the book is ours to write.
  for (const std::string& name : removeStaleScratchFiles(path, programStartTime())) {
    printProblem("removed " + name + ", the scratch file of a save that was cut short");
  }
  state.settings.layoutCode = static_cast<std::int16_t>(settings.cells * 100 + settings.lines);
  if (readOrCreateHeader() != 0) return OpenResult::NotBase;
  book.cells = state.place.cellsPerLine;
  book.lines = state.place.linesPerPage;
  if (book.cells < 1 || book.lines < 1) return OpenResult::NotBase;
  char header[HeaderLength + 1] = {};
  if (file.readStoredBytes(0, header, HeaderLength) != HeaderLength) return OpenResult::NotBase;
  book.header.assign(header, HeaderLength);
  book.body.cells = book.cells;
  book.body.linesPerPage = book.lines;
  file.seek(BodyOffset);
  if (!readBaseBody(file, book.body)) return OpenResult::Unopenable;
  return created ? OpenResult::Created : OpenResult::Opened;
}

bool replaceLockedBook(const char* path, const std::string& header, const std::string& body) {
  ScratchFile scratch;  // locked while it lives; removed unless put in place
  if (!scratch.create(path)) return false;
  TextStream& next = state.tmpFile;
  bool written = next.adopt(scratch.descriptor(), "w");
  written = written && next.write(header.data(), header.size()) && next.write("\n", 1) &&
            next.write(body.data(), body.size()) && next.flush() && !next.hasError();
  if (!written || !scratch.putInPlace()) {
    next.close();
    return false;
  }
  state.brailleFile.swapFiles(next);
  next.close();  // the old file, gone from the directory; its lock goes with it
  return true;
}

std::string withPageCount(const std::string& header, long pages) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04ld", pages < 1 ? 1 : pages > MaxPageCount ? MaxPageCount : pages);
  std::string text = header;
  text.replace(PageCountOffset, 4, digits);
  return text;
}

std::string lockedBookIdentity() {
  state.brailleFile.flush();
  struct stat info;
  if (::stat(state.brailleFileName, &info) != 0) return "none";
  char text[96];
  std::snprintf(text, sizeof text, "%lld %lld.%09ld", static_cast<long long>(info.st_size),
                static_cast<long long>(info.st_mtim.tv_sec), info.st_mtim.tv_nsec);
  return text;
}

void closeLockedBook() { state.brailleFile.close(); }

void refuseFile(OpenResult result, const char* path) {
  exitWithError(result == OpenResult::Busy ? ErrorBusy : result == OpenResult::NotBase ? ErrorBaseFile : ErrorOpen, path);
}

namespace {

std::string viewStatePath() { return findStateDir(state.programDir) + "EDITVIEW.DAT"; }

}  // namespace

std::string loadViewName() {
  std::string name;
  if (!readWholeFile(viewStatePath().c_str(), name)) return "";
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return name;
}

void storeViewName(const std::string& name) {
  const std::string path = viewStatePath();
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos) ensureDirectory(path.substr(0, slash + 1));
  TextStream file;
  if (file.open(path.c_str(), "w")) file.writeText((name + "\n").c_str());
}

void setProgramName() { setReportName("tactiko-edit"); }
void printText(const char* text) { reportText(text); }
void printUsage(const char* text) { reportUsage(text); }
void printVersion() { reportVersion("tactiko-edit"); }
void printProblem(const std::string& text) { reportProblem("%s", text.c_str()); }
