// edit/journal.h - every change of a session, beside the file, so that a kill, a lost
// terminal or a power cut loses at most the last second.
//
// A hidden file named after the edited one: the identity of the file the changes apply
// to (size and change time), then one record per splice, each closed by a checksum, so
// that a record cut by a kill is known and dropped and a damaged one is refused.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "edit/book.h"
#include "layout/flow.h"

struct JournalSplice {
  std::size_t at = 0;
  std::size_t count = 0;
  std::vector<FlowItem> added;
};

struct JournalFound {
  enum Kind { None, Empty, Changes, OtherFile, Damaged } kind = None;
  std::vector<JournalSplice> splices;
};

class Journal {
 public:
  Journal() = default;
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // ".NAME.journal" in the directory of the edited file.
  static std::string pathFor(const std::string& file);
  // What the journal at path holds for a file of this identity.
  static JournalFound read(const std::string& path, const std::string& identity);
  // Renames the journal to a free name beside it; returns that name, "" on failure.
  static std::string moveAside(const std::string& path);

  // A new journal for the file as it is (identity); keep: go on behind the records there.
  bool start(const std::string& path, const std::string& identity, bool keep);
  void record(std::size_t at, std::size_t count, const std::vector<FlowItem>& added);
  // Puts what was recorded on the disk when a second has passed since the last time (or
  // now when force); returns the milliseconds until the next sync is due, -1 for none.
  int sync(long nowMs, bool force = false);
  // The file was saved: the journal starts again empty for its new identity.
  bool restart(const std::string& identity);
  // The session ends with nothing to keep.
  void remove();
  bool failed() const { return failed_; }

 private:
  void writeAll(const std::string& bytes);

  std::string path_;
  int fd_ = -1;
  bool dirty_ = false;
  bool failed_ = false;
  long syncedMs_ = 0;
};

// The splices put on the book as one step, so that one undo takes the restore back; the
// cursor clamped onto a text line. False, with the book as it was, when they do not fit it.
bool replayJournal(Book& book, Cursor& cursor, const std::vector<JournalSplice>& splices);
