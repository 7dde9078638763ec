// services/book_file.cpp - writing a laid-out volume as a BASE file, and the roles of its lines
// in the proofreading record.
#include "services/book_file.h"

#include <algorithm>

#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/cell_writer.h"
#include "pagefile/header.h"
#include "services/book_text.h"
#include "services/tool_output.h"

namespace {

struct RoleName {
  LineRole role;
  const char* name;
};

constexpr RoleName RoleNames[] = {
    {LineRole::PageLine, "page"},        {LineRole::Blank, "blank"},
    {LineRole::Heading, "heading"},      {LineRole::HeadingMore, "heading-more"},
    {LineRole::Paragraph, "paragraph"},  {LineRole::ParagraphMore, "paragraph-more"},
    {LineRole::Contents, "contents"},    {LineRole::Title, "title"},
    {LineRole::TitleVolume, "title-volume"}, {LineRole::Filler, "filler"},
};

// A detail of a line's role, 0 when absent, of the wrong kind or outside [0, most]: a
// damaged record must not make the layout build lines of any length.
int numberAt(const nlohmann::ordered_json& extra, const char* key, long long most) {
  if (!extra.is_object()) return 0;
  const auto it = extra.find(key);
  if (it == extra.end() || !it->is_number_integer()) return 0;
  const long long value = it->get<long long>();
  return value >= 0 && value <= most ? static_cast<int>(value) : 0;
}

constexpr long long MostLevel = 3;
constexpr long long MostCut = 65535;  // blanks a wrap dropped: a run of blanks in the text may pass a line's worth
constexpr long long MostNumber = 999999999;       // print pages, as the markers take them
constexpr long long MostVolumes = MaxPageCount;

void putNumber(nlohmann::ordered_json& extra, const char* key, long value) {
  if (value > 0) extra[key] = value;
}

}  // namespace

bool writeBookBase(const std::string& path, int layoutCode, const std::vector<BookPage>& pages, std::string& error) {
  TextStream& file = state.brailleFile;
  state.settings.layoutCode = static_cast<std::int16_t>(layoutCode);
  if (!openToolOutput(file, path.c_str(), "w+") || readOrCreateHeader() != 0) {
    finishToolOutput(file, false);
    error = path + ": cannot create the BASE file";
    return false;
  }
  {
    PagePlace place = startOfBody();
    CellWriter writer(file, place, CellWriterOptions{});
    for (const BookPage& page : pages) {
      for (const BookLine& line : page) {
        writer.copyCells(line.cells.data(), line.cells.size());
        writer.endLine();
      }
    }
  }  // all written through to the stream
  updatePageCount();
  if (finishToolOutput(file, true)) return true;  // half a book would be taken for the whole: none instead
  error = path + ": cannot write the BASE file";
  return false;
}

bool bookRecord(const std::string& basePath, const std::vector<BookPage>& pages, ProofRecord& record,
                std::string& error) {
  BookText book;
  if (!readBookText(basePath.c_str(), book, error)) return false;
  record = bookRecordOf(pages);
  record.book = book.identity;
  return true;
}

ProofRecord bookRecordOf(const std::vector<BookPage>& pages) {
  ProofRecord record;
  std::string body;
  for (const BookPage& page : pages) {
    for (const BookLine& line : page) body += line.cells + "\r\n";
  }
  record.book.size = BodyOffset + static_cast<long long>(body.size());
  record.book.hash = bodyHash(body);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (std::size_t l = 0; l < pages[p].size(); ++l) {
      const BookLine& line = pages[p][l];
      ProofLine entry;
      entry.page = static_cast<int>(p) + 1;
      entry.line = static_cast<int>(l) + 1;
      entry.cells = line.cells;
      entry.source = line.source;
      entry.print = line.print;
      entry.role = roleName(line.role);
      putNumber(entry.extra, "level", line.level);
      putNumber(entry.extra, "printPage", line.printPage);
      putNumber(entry.extra, "cut", line.cutBlanks);
      putNumber(entry.extra, "volume", line.volume);
      putNumber(entry.extra, "volumes", line.volumes);
      record.lines.push_back(entry);
    }
  }
  return record;
}

void placeDoubts(const std::vector<BookPage>& pages, const RunDoubts& doubts, ProofRecord& record) {
  std::size_t index = 0;
  for (const BookPage& page : pages) {
    for (const BookLine& line : page) {
      const std::size_t at = index++;
      const auto found = doubts.find(line.block);
      if (line.block < 0 || found == doubts.end() || at >= record.lines.size()) continue;
      const int textCells = static_cast<int>(line.cells.size()) - line.textFrom;
      for (ProofDoubt doubt : found->second) {
        const int first = doubt.cell - 1 - line.blockCell;  // 0-based in the line's text
        if (first < 0 || first >= textCells) continue;
        doubt.cell = line.textFrom + first + 1;
        doubt.length = std::min(doubt.length, textCells - first);
        record.lines[at].doubts.push_back(doubt);
      }
    }
  }
}

const char* roleName(LineRole role) {
  for (const RoleName& entry : RoleNames) {
    if (entry.role == role) return entry.name;
  }
  return "";
}

bool roleOfName(const std::string& name, LineRole& role) {
  for (const RoleName& entry : RoleNames) {
    if (name == entry.name) {
      role = entry.role;
      return true;
    }
  }
  return false;
}

bool bookLinesFromRecord(const ProofRecord& record, const BookText& book, std::vector<BookLine>& lines) {
  lines.assign(book.lines.size(), BookLine{});
  std::vector<bool> named(book.lines.size(), false);
  for (const ProofLine& entry : record.lines) {
    const std::size_t index = static_cast<std::size_t>(entry.page - 1) * static_cast<std::size_t>(book.linesPerPage) +
                              static_cast<std::size_t>(entry.line - 1);
    if (entry.line > book.linesPerPage || index >= lines.size() || book.lines[index] != entry.cells) continue;
    BookLine& line = lines[index];
    if (!roleOfName(entry.role, line.role)) continue;
    line.cells = entry.cells;
    line.level = numberAt(entry.extra, "level", MostLevel);
    line.printPage = numberAt(entry.extra, "printPage", MostNumber);
    line.cutBlanks = numberAt(entry.extra, "cut", MostCut);
    line.volume = numberAt(entry.extra, "volume", MostVolumes);
    line.volumes = numberAt(entry.extra, "volumes", MostVolumes);
    line.source = entry.source;
    line.print = entry.print;
    named[index] = true;
  }
  for (const bool n : named) {
    if (!n) return false;
  }
  return !lines.empty();
}
