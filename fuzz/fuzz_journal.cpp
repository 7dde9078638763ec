// fuzz/fuzz_journal.cpp - tactiko-edit's journal on arbitrary bytes: read, written again
// and read back, cut short as a kill would leave it, and replayed onto a book, which
// either takes every splice and still lays out into whole pages, or stays as it was.
//
// Input: the book's lines ("*" a page break, "=" a blank page; a first line "+" asks for
// numbered page lines), "\x00\xff", then the journal's records behind its header (or a
// whole journal when it begins "TACTIKO"). A line "E ?" closes a record with its right
// checksum, so that records get past the check and reach the replay.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "edit/book.h"
#include "edit/journal.h"
#include "fuzz/fuzz_support.h"
#include "platform/open_guard.h"

namespace {

constexpr char Header[] = "TACTIKO-EDIT JOURNAL 1\nFILE 1 2\n";
constexpr char Identity[] = "1 2";
constexpr int Cells = 10;
constexpr int Lines = 4;

// The journal's record checksum (32-bit FNV-1a), so that the input can seal its records.
std::uint32_t checksum(const std::string& text, std::size_t from, std::size_t to) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = from; i < to; ++i) hash = (hash ^ static_cast<unsigned char>(text[i])) * 16777619u;
  return hash;
}

std::string sealed(const std::string& records) {
  std::string journal = records.rfind("TACTIKO", 0) == 0 ? std::string() : std::string(Header);
  std::size_t start = journal.size();
  if (start == 0) {
    const std::size_t file = records.find("\nFILE ");
    const std::size_t end = file == std::string::npos ? std::string::npos : records.find('\n', file + 1);
    start = end == std::string::npos ? records.size() : end + 1;
  }
  std::size_t at = 0;
  for (;;) {
    const std::size_t mark = records.find("E ?\n", at);
    if (mark == std::string::npos) {
      journal += records.substr(at);
      return journal;
    }
    if (mark > 0 && records[mark - 1] != '\n') {  // not a line of its own
      journal += records.substr(at, mark + 1 - at);
      at = mark + 1;
      continue;
    }
    journal += records.substr(at, mark - at);
    const std::size_t recordStart = start < journal.size() ? start : journal.size();
    journal += "E " + std::to_string(checksum(journal, recordStart, journal.size())) + "\n";
    start = journal.size();
    at = mark + 4;
  }
}

Book bookOf(const std::string& text) {
  FlowLayout layout;
  layout.cells = Cells;
  layout.lines = Lines;
  std::vector<FlowItem> items;
  std::size_t at = 0;
  if (text.rfind("+\n", 0) == 0) {
    layout.pageLines = layout.numbers = true;
    at = 2;
  }
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    const bool ends = end != std::string::npos;
    if (!ends) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (line == "*") items.push_back({FlowKind::PageBreak, "", true});
    else if (line == "=") items.push_back({FlowKind::BlankPage, "", true});
    else items.push_back({FlowKind::Line, line.substr(0, Cells), ends});
    at = end + 1;
  }
  return Book(layout, std::move(items));
}

bool sameSplices(const std::vector<JournalSplice>& a, const std::vector<JournalSplice>& b, std::size_t count) {
  if (a.size() < count || b.size() < count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (a[i].at != b[i].at || a[i].count != b[i].count || a[i].added.size() != b[i].added.size()) return false;
    for (std::size_t j = 0; j < a[i].added.size(); ++j) {
      const FlowItem &x = a[i].added[j], &y = b[i].added[j];
      if (x.kind != y.kind || x.cells != y.cells || x.ends != y.ends) return false;
    }
  }
  return true;
}

// The pages of the book as the editor saves them: no line wider than the layout, and the
// page count and every item's place agreeing with the lines written.
void checkPages(const Book& book) {
  const std::string body = book.body();
  std::size_t lines = 0, start = 0;
  while (start < body.size()) {
    std::size_t end = body.find('\n', start);
    if (end == std::string::npos) end = body.size();
    if (end - start > static_cast<std::size_t>(Cells)) std::abort();
    ++lines;
    start = end + 1;
  }
  // An empty last line without its line end writes nothing, yet is counted where it stands.
  const FlowItem& last = book.items().back();
  if (last.kind == FlowKind::Line && !last.ends && last.cells.empty()) ++lines;
  const long pages = lines == 0 ? 1 : static_cast<long>((lines + Lines - 1) / Lines);
  if (book.pageCount() != pages) std::abort();
  if (book.places().size() != book.size()) std::abort();
  for (const FlowPlace& place : book.places()) {
    if (place.line < 0 || place.line >= Lines || place.page < 0 || place.page > pages) std::abort();
  }
}

// The journals live in memory (/dev/shm): the journal syncs what it writes, and a disk
// would make each run a hundred times slower.
std::string journalDir;

void removeJournalDir() {
  std::error_code ignored;
  std::filesystem::remove_all(journalDir, ignored);
}

bool insideJournalDir(const char* path, const char*) { return std::string(path).rfind(journalDir + "/", 0) == 0; }

const std::string& journalDirOnce() {
  if (journalDir.empty()) {
    fuzzDir();
    char pattern[] = "/dev/shm/tactiko-journal-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();
    journalDir = pattern;
    std::atexit(removeJournalDir);
    setOpenGuard(insideJournalDir);
  }
  return journalDir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  startRun();
  const std::vector<std::string> parts = splitInput(data, size, 2);
  const std::string path = journalDirOnce() + "/.b.bse.journal";
  writeBytes(path, sealed(parts[1]));
  const JournalFound found = Journal::read(path, Identity);
  const bool changes = found.kind == JournalFound::Changes || found.kind == JournalFound::OtherFile;
  if (changes == found.splices.empty()) std::abort();

  // What was read, written again, reads back the same; cut anywhere behind its header, it
  // reads as the records before the cut, never as damage.
  Journal again;
  const std::string written = journalDirOnce() + "/.c.bse.journal";
  if (!again.start(written, Identity, false)) std::abort();
  for (const JournalSplice& s : found.splices) again.record(s.at, s.count, s.added);
  again.sync(0, true);
  const JournalFound back = Journal::read(written, Identity);
  if (!sameSplices(back.splices, found.splices, found.splices.size()) || back.splices.size() != found.splices.size()) {
    std::abort();
  }
  const std::string whole = readBytes(written);
  const std::size_t header = sizeof Header - 1;
  if (whole.size() > header) {
    const std::size_t cut = header + checksum(whole, 0, whole.size()) % (whole.size() - header);
    writeBytes(written, whole.substr(0, cut));
    const JournalFound kept = Journal::read(written, Identity);
    if (kept.kind == JournalFound::Damaged || kept.kind == JournalFound::OtherFile) std::abort();
    if (!sameSplices(found.splices, kept.splices, kept.splices.size())) std::abort();
  }

  Book book = bookOf(parts[0]);
  const std::vector<FlowItem> before = book.items();
  Cursor cursor;
  if (!replayJournal(book, cursor, found.splices)) {
    if (book.items() != before || book.undo(cursor)) std::abort();
    return 0;
  }
  if (cursor.item >= book.size() || book.item(cursor.item).kind != FlowKind::Line || cursor.cell < 0 ||
      cursor.cell > static_cast<int>(book.item(cursor.item).cells.size())) {
    std::abort();
  }
  checkPages(book);
  // One undo takes the whole restore back.
  if (!found.splices.empty() && (!book.undo(cursor) || book.items() != before)) std::abort();
  return 0;
}
