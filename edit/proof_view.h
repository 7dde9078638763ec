// edit/proof_view.h - the proofreading record in the full-screen editor: the print text of
// the cursor's line, the doubtful readings to visit and settle, page states and notes,
// and the record written beside the book whenever it is saved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/book_check.h"
#include "edit/editor.h"
#include "services/proof_record.h"

class ProofView {
 public:
  // Reads the record beside path for the book as opened: a record line goes to the text
  // line standing where it was written and holding its cells. Problems of the record are
  // said on the message row.
  void open(const std::string& path, Editor& e);
  bool active() const { return active_; }

  // Follows a splice of the book (undo and redo too): the records of lines removed wait
  // to go to lines put in with the same cells (a cut and a paste, an undo); a line changed
  // in place keeps its print text and the doubts whose cells it still holds.
  void follow(std::size_t at, std::size_t count, const std::vector<FlowItem>& added);

  // The 墨字 row and the header's count of doubts; F8 and Shift-F8 (the doubts: a digit
  // takes a reading, Enter keeps the one there), F9 (the page's state), Shift-F9 (the next
  // page not 校正済み), F10 (its note), F7 (the summary and the check, whose findings
  // Shift-F7 walks).
  void attach(Editor& e);

  // Writes the record of the book as it is now beside the file at path, which was just
  // saved; false when it cannot be written.
  bool save(const std::string& path, const Editor& e);

  // Doubts left in the record.
  std::size_t doubtsLeft() const;

  // What changes the record alone (a doubt kept as it stands, a page's state or note) is
  // kept beside the book at once, as the journal keeps the book's changes, until a save
  // or a quit. restorePending takes it back (after the journal's replay, or when there was
  // nothing to replay); dropPending removes it.
  void restorePending(Editor& e);
  void dropPending();

 private:
  void visitDoubt(Editor& e, int step);
  void chooseReading(Editor& e, int index);
  void settle();
  void keepPending(const Editor& e);
  std::string pendingPath() const;
  void summary(Editor& e);
  void nextFinding(Editor& e);
  void nextUnchecked(Editor& e);
  ProofRecord recordNow(const Editor& e) const;
  BookText bookNow(const Editor& e) const;
  std::size_t pageOf(const Editor& e) const;

  bool active_ = false;
  bool unsaved_ = false;  // the record alone changed since the last save
  std::string path_;
  std::vector<std::optional<ProofLine>> lines_;  // one a book item, none for page breaks
  std::vector<ProofLine> waiting_;               // of lines removed, for lines put back
  ProofRecord pages_;                            // its pages alone: states and notes
  std::vector<CheckFinding> findings_;          // of the last F7
  std::size_t nextFinding_ = 0;
  // The doubt the cursor was taken to: its item and its index there, none when -1.
  long atItem_ = -1;
  std::size_t atDoubt_ = 0;
};
