// edit/journal.cpp - the journal's records, written at once and synced each second.
#include "edit/journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "edit/edit_ops.h"
#include "platform/byte_file.h"
#include "platform/write_all.h"

namespace {

constexpr char Magic[] = "TACTIKO-EDIT JOURNAL 1\n";
constexpr int SyncMs = 1000;

std::uint32_t checksum(const char* data, std::size_t size) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(data[i])) * 16777619u;
  return hash;
}

char kindLetter(const FlowItem& item) {
  switch (item.kind) {
    case FlowKind::Line: return item.ends ? 'L' : 'l';
    case FlowKind::PageBreak: return 'P';
    case FlowKind::BlankPage: return 'B';
  }
  return 'L';
}

bool readNumber(const std::string& text, std::size_t& at, unsigned long& value) {
  const std::size_t start = at;
  value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + static_cast<unsigned long>(text[at++] - '0');
    if (value > 0xFFFFFFFFul) return false;  // no count or sum is larger
  }
  return at > start;
}

bool expect(const std::string& text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

enum class Parse { Done, Cut, Bad };

// One record at `at`: "S at count n\n", n items "<kind><length> <cells>\n", "E <sum>\n".
Parse parseRecord(const std::string& text, std::size_t& at, JournalSplice& splice) {
  const std::size_t start = at;
  unsigned long value = 0, items = 0;
  if (!expect(text, at, 'S') || !expect(text, at, ' ') || !readNumber(text, at, value)) return Parse::Bad;
  splice.at = value;
  if (!expect(text, at, ' ') || !readNumber(text, at, value)) return Parse::Bad;
  splice.count = value;
  if (!expect(text, at, ' ') || !readNumber(text, at, items) || !expect(text, at, '\n')) return Parse::Bad;
  for (unsigned long i = 0; i < items; ++i) {
    if (at >= text.size()) return Parse::Bad;
    FlowItem item;
    const char kind = text[at++];
    switch (kind) {
      case 'L': item.kind = FlowKind::Line; break;
      case 'l': item.kind = FlowKind::Line; item.ends = false; break;
      case 'P': item.kind = FlowKind::PageBreak; break;
      case 'B': item.kind = FlowKind::BlankPage; break;
      default: return Parse::Bad;
    }
    if (!readNumber(text, at, value) || !expect(text, at, ' ') || value > text.size() - at) return Parse::Bad;
    item.cells = text.substr(at, value);
    at += value;
    // A line end inside a line's cells would split it in the saved file: only damage writes one.
    if (item.cells.find('\n') != std::string::npos) return Parse::Bad;
    if (!expect(text, at, '\n')) return Parse::Bad;
    splice.added.push_back(std::move(item));
  }
  const std::size_t end = at;
  if (!expect(text, at, 'E') || !expect(text, at, ' ') || !readNumber(text, at, value) || !expect(text, at, '\n')) {
    return Parse::Bad;
  }
  return value == checksum(text.data() + start, end - start) ? Parse::Done : Parse::Bad;
}

}  // namespace

Journal::~Journal() {
  if (fd_ >= 0) ::close(fd_);
}

std::string Journal::pathFor(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : file.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  return dir + "." + name + ".journal";
}

JournalFound Journal::read(const std::string& path, const std::string& identity) {
  JournalFound found;
  std::string text;
  if (!readWholeFile(path.c_str(), text)) return found;
  const std::string head = std::string(Magic) + "FILE ";
  if (text.compare(0, head.size(), head) != 0) {
    found.kind = text.empty() ? JournalFound::Empty : JournalFound::Damaged;
    return found;
  }
  std::size_t at = text.find('\n', head.size());
  if (at == std::string::npos) {
    found.kind = JournalFound::Damaged;
    return found;
  }
  const bool sameFile = text.compare(head.size(), at - head.size(), identity) == 0;
  ++at;
  while (at < text.size()) {
    JournalSplice splice;
    std::size_t next = at;
    const Parse parse = parseRecord(text, next, splice);
    if (parse == Parse::Bad) {
      // A record cut short by a kill ends the journal; anything after a bad one is damage.
      if (text.find("\nE ", at) == std::string::npos || text.back() != '\n' ||
          text.find("\nS ", at) == std::string::npos) {
        break;
      }
      found.kind = JournalFound::Damaged;
      found.splices.clear();
      return found;
    }
    found.splices.push_back(std::move(splice));
    at = next;
  }
  if (found.splices.empty()) found.kind = JournalFound::Empty;
  else found.kind = sameFile ? JournalFound::Changes : JournalFound::OtherFile;
  return found;
}

std::string Journal::moveAside(const std::string& path) {
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = path + "." + std::to_string(n);
    if (::access(aside.c_str(), F_OK) == 0) continue;
    if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    return "";
  }
  return "";
}

bool Journal::start(const std::string& path, const std::string& identity, bool keep) {
  path_ = path;
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (keep ? O_APPEND : O_TRUNC), 0600);
  failed_ = fd_ < 0;
  if (failed_) return false;
  if (!keep) writeAll(std::string(Magic) + "FILE " + identity + "\n");
  sync(0, true);
  // A power cut must not lose the new journal's name: its directory goes to the disk too.
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return !failed_;
}

void Journal::writeAll(const std::string& bytes) {
  if (fd_ < 0) return;
  if (!writeAllBytes(fd_, bytes.data(), bytes.size())) {
    failed_ = true;
    return;
  }
  dirty_ = true;
}

void Journal::record(std::size_t at, std::size_t count, const std::vector<FlowItem>& added) {
  if (fd_ < 0) return;
  std::string text = "S " + std::to_string(at) + " " + std::to_string(count) + " " + std::to_string(added.size()) + "\n";
  for (const FlowItem& item : added) {
    text += kindLetter(item);
    text += std::to_string(item.cells.size());
    text += ' ';
    text += item.cells;
    text += '\n';
  }
  text += "E " + std::to_string(checksum(text.data(), text.size())) + "\n";
  writeAll(text);
}

int Journal::sync(long nowMs, bool force) {
  if (fd_ < 0 || !dirty_) return -1;
  if (!force && nowMs - syncedMs_ < SyncMs) return static_cast<int>(SyncMs - (nowMs - syncedMs_));
  if (::fdatasync(fd_) != 0) failed_ = true;
  dirty_ = false;
  syncedMs_ = nowMs;
  return -1;
}

bool Journal::restart(const std::string& identity) {
  if (fd_ < 0) return start(path_, identity, false);
  failed_ = ::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0;
  writeAll(std::string(Magic) + "FILE " + identity + "\n");
  sync(0, true);
  return !failed_;
}

void Journal::remove() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!path_.empty()) removeFile(path_.c_str());
}

bool replayJournal(Book& book, Cursor& cursor, const std::vector<JournalSplice>& splices) {
  std::size_t size = book.size();
  for (const JournalSplice& s : splices) {
    if (s.at > size || s.count > size - s.at) return false;
    size = size - s.count + s.added.size();
  }
  if (splices.empty()) {
    clampCursor(book, cursor);
    return true;
  }
  book.beginStep(cursor);
  for (const JournalSplice& s : splices) book.splice(s.at, s.count, s.added);
  // The editor always keeps a text line for the cursor, and only the last line may lack its
  // line end (another would run into the next one); a journal that leaves other is damage.
  const std::vector<FlowItem>& items = book.items();
  bool line = false, kept = true;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind != FlowKind::Line) continue;
    line = true;
    if (!items[i].ends && i + 1 < items.size()) kept = false;
  }
  if (line && kept) {
    clampCursor(book, cursor);
    book.endStep(cursor);
    return true;
  }
  book.endStep(cursor);
  book.undo(cursor);
  book.forgetRedo();
  return false;
}
