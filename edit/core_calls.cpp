// edit/core_calls.cpp - tactiko-edit's calls into the core, gathered so that a change
// below meets one file here.
#include "edit/core_calls.h"

#include <strings.h>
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
#include "platform/file_replace.h"
#include "platform/program_dir.h"
#include "platform/shift_jis.h"
#include "platform/utf8_to_sjis.h"
#include "tables/cell_table.h"
#include "tables/render.h"
#include "tables/table_reader.h"
#include "tables/translate_line.h"

namespace {

constexpr int MaxChordWindow = 1000;
constexpr std::size_t PieceBytes = 500;  // a typed line goes to the translation in pieces this long

bool openData(TextStream& stream, char (&path)[NameSize], const char* file, std::string& error) {
  copyBounded(path, state.programDir);
  appendBounded(path, file);
  if (stream.open(path, "r")) return true;
  error = std::string(path) + ": " + std::strerror(errno);
  return false;
}

// The keys of CONFIG.DAT the editor takes, as tactiko reads them; values out of range
// are passed over.
void readSettings(TextStream& config, EditSettings& settings) {
  char line[TableLineSize];
  while (config.readLine(line, TableLineSize) > 0) {
    if (line[0] == ';') continue;
    cutAtLineEnd(line);
    const int value = readDecimal(line + 3);
    if (strncasecmp(line, "-k=", 3) == 0 && value >= 1 && value <= MaxLayoutPart) settings.cells = value;
    if (strncasecmp(line, "-g=", 3) == 0 && value >= 1 && value <= MaxLayoutPart) settings.lines = value;
    if (strncasecmp(line, "-p=", 3) == 0) settings.pageLines = value != 0;
    if (strncasecmp(line, "-n=", 3) == 0) settings.numberPageLines = value != 0;
    if (strncasecmp(line, "-w=", 3) == 0) settings.wordWrap = value != 0;
    if (strncasecmp(line, "-c=", 3) == 0 && value >= 1 && value <= MaxChordWindow) settings.chordWindowMs = value;
  }
}

}  // namespace

bool loadCore(EditSettings& settings, std::string& error) {
  initConsole();
  findProgramDir(state.programDir, sizeof state.programDir);
  TextStream config;
  if (!openData(config, state.configPath, "CONFIG.DAT", error)) return false;
  readSettings(config, settings);
  config.close();
  // The user's own settings win key by key, as they do for tactiko.
  const std::string userConfig = userConfigPath();
  if (!userConfig.empty() && config.open(userConfig.c_str(), "r")) {
    readSettings(config, settings);
    config.close();
  }
  if (!openData(state.cellTableFile, state.cellTablePath, "TENJI.DAT", error) ||
      !openData(state.han2numFile, state.han2numPath, "HAN2NUM.DAT", error) ||
      !openData(state.zen2numFile, state.zen2numPath, "ZEN2NUM.DAT", error) ||
      !openData(state.zen2zenFile, state.zen2zenPath, "ZEN2ZEN.DAT", error)) {
    return false;
  }
  loadTables();
  return true;
}

bool consoleIsUtf8() { return consoleEncoding() == ConsoleEncoding::Utf8; }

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
  state.renderLine[0] = '\0';
  state.numberMode = state.letterMode = 0;
  startRenderedLine();
  renderCell(code);
  const std::string sjis = state.renderLine;
  state.renderLine[0] = '\0';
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

unsigned char codeOfDots(int dots) { return cellCode(currentCellTable(), dots & 0x3F); }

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
    copyBounded(state.workLine, sjis.substr(from, length).c_str());
    from += length;
    translateLine();
    for (const char* at = state.workLine; *at != '\0';) {
      if (*at == '.') {
        ++at;
        continue;
      }
      if (*at == '/' || *at == '*') {
        if (*at == '*') result.items.push_back({FlowKind::PageBreak, "", true});
        result.items.push_back({FlowKind::Line, "", true});
        ++at;
        continue;
      }
      const char* close = at;
      const int bits = readDotGroup(at, state.workLine + WorkLineSize, close);
      const unsigned char code = cellCode(state.cellTable, bits);
      if (code != 0) result.items.back().cells += static_cast<char>(code);
      else result.dropped = true;
      at = *close == '\0' ? close : close + 1;
    }
  }
  return result;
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
  state.layoutCode = static_cast<std::int16_t>(settings.cells * 100 + settings.lines);
  if (readOrCreateHeader() != 0) return OpenResult::NotBase;
  book.cells = state.cellsPerLine;
  book.lines = state.linesPerPage;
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
  const std::string scratch = createScratchBeside(path);
  if (scratch.empty()) return false;
  TextStream& next = state.tmpFile;
  bool written = next.open(scratch.c_str(), "w", true);
  written = written && next.write(header.data(), header.size()) && next.write("\n", 1) &&
            next.write(body.data(), body.size()) && next.flush() && !next.hasError();
  if (!written || !replaceWithScratch(scratch, path)) {
    next.close();
    removeScratch(scratch);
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
  FILE* file = std::fopen(viewStatePath().c_str(), "r");
  if (file == nullptr) return "";
  char text[16] = {};
  const bool read = std::fgets(text, sizeof text, file) != nullptr;
  std::fclose(file);
  std::string name = read ? text : "";
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return name;
}

void storeViewName(const std::string& name) {
  const std::string path = viewStatePath();
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos) ensureDirectory(path.substr(0, slash + 1));
  FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return;
  std::fprintf(file, "%s\n", name.c_str());
  std::fclose(file);
}
