// edit/book.h - the book in memory: flow items (text lines and page breaks) at a layout,
// the pages they flow into, and the history of undoable steps.
//
// Every change is one splice of items (replace count items at `at` by others); a step
// groups the splices of one user action, so that undo and redo take or give it whole.
// Whoever watches the book (the journal) sees every splice as it is made.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "layout/flow.h"

// Where the cursor stands: an item (always a text line) and a cell of it, 0 to its size.
struct Cursor {
  std::size_t item = 0;
  int cell = 0;
  bool operator==(const Cursor&) const = default;
};

struct Splice {
  std::size_t at = 0;
  std::vector<FlowItem> removed;
  std::vector<FlowItem> added;
};

struct Step {
  std::vector<Splice> splices;
  Cursor before;
  Cursor after;
};

class Book {
 public:
  Book() = default;
  Book(FlowLayout layout, std::vector<FlowItem> items);

  const FlowLayout& layout() const { return layout_; }
  const std::vector<FlowItem>& items() const { return items_; }
  const FlowItem& item(std::size_t at) const { return items_[at]; }
  std::size_t size() const { return items_.size(); }

  // Steps: begin one, splice, end it. A step that changed nothing leaves no trace.
  void beginStep(const Cursor& before);
  void splice(std::size_t at, std::size_t count, std::vector<FlowItem> added);
  void endStep(const Cursor& after);
  // Undo or redo the last step; false when there is none. The cursor goes where it stood.
  bool undo(Cursor& cursor);
  bool redo(Cursor& cursor);
  // The step undone last can no longer be redone.
  void forgetRedo() { redo_.clear(); }

  // Pages: where each item begins, and the page count of the flow.
  const std::vector<FlowPlace>& places() const;
  long pageCount() const;
  // The first item that begins on page or later (size() when none).
  std::size_t firstItemFrom(long page) const;
  // The BASE body of the whole book, line ends as "\n".
  std::string body() const;

  // Counts every change; equal counts mean equal books within a session.
  unsigned long revision() const { return revision_; }
  // Sees every splice as applied (undo and redo included).
  std::function<void(std::size_t at, std::size_t count, const std::vector<FlowItem>& added)> watcher;

 private:
  void apply(std::size_t at, std::size_t count, const std::vector<FlowItem>& added, Splice* record);
  void reflow() const;

  FlowLayout layout_;
  std::vector<FlowItem> items_;
  std::vector<Step> undo_;
  std::vector<Step> redo_;
  Step open_;
  int depth_ = 0;
  unsigned long revision_ = 0;
  mutable std::vector<FlowPlace> places_;
  mutable long pages_ = 1;
  mutable bool flowed_ = false;
};
