// edit/book.cpp - splices, steps and the flow of the book's pages.
#include "edit/book.h"

#include <algorithm>

Book::Book(FlowLayout layout, std::vector<FlowItem> items) : layout_(std::move(layout)), items_(std::move(items)) {
  // The cursor always has a text line to stand on.
  if (std::none_of(items_.begin(), items_.end(), [](const FlowItem& i) { return i.kind == FlowKind::Line; })) {
    items_.push_back({FlowKind::Line, "", false});
  }
}

void Book::beginStep(const Cursor& before) {
  if (depth_++ == 0) open_ = Step{{}, before, before};
}

void Book::splice(std::size_t at, std::size_t count, std::vector<FlowItem> added) {
  Splice record;
  apply(at, count, added, &record);
  record.added = std::move(added);
  if (depth_ > 0) {
    open_.splices.push_back(std::move(record));
  } else {
    undo_.push_back(Step{{std::move(record)}, {}, {}});
  }
  redo_.clear();
}

void Book::endStep(const Cursor& after) {
  if (depth_ == 0 || --depth_ > 0) return;
  if (open_.splices.empty()) return;
  open_.after = after;
  undo_.push_back(std::move(open_));
  open_ = Step();
}

bool Book::undo(Cursor& cursor) {
  if (undo_.empty()) return false;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  for (auto s = step.splices.rbegin(); s != step.splices.rend(); ++s) apply(s->at, s->added.size(), s->removed, nullptr);
  cursor = step.before;
  redo_.push_back(std::move(step));
  return true;
}

bool Book::redo(Cursor& cursor) {
  if (redo_.empty()) return false;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  for (const Splice& s : step.splices) apply(s.at, s.removed.size(), s.added, nullptr);
  cursor = step.after;
  undo_.push_back(std::move(step));
  return true;
}

void Book::apply(std::size_t at, std::size_t count, const std::vector<FlowItem>& added, Splice* record) {
  at = std::min(at, items_.size());
  count = std::min(count, items_.size() - at);
  const auto first = items_.begin() + static_cast<std::ptrdiff_t>(at);
  // A change inside one line that keeps it within the line moves no page.
  const bool keepsFlow = flowed_ && count == 1 && added.size() == 1 && first->kind == FlowKind::Line &&
                         added[0].kind == FlowKind::Line && first->ends == added[0].ends &&
                         static_cast<int>(added[0].cells.size()) <= layout_.cells &&
                         static_cast<int>(first->cells.size()) <= layout_.cells;
  if (record != nullptr) {
    record->at = at;
    record->removed.assign(first, first + static_cast<std::ptrdiff_t>(count));
  }
  // Lines replaced one by one in place: the common case of a typed cell moves nothing.
  const std::size_t same = std::min(count, added.size());
  std::copy(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(same), first);
  if (count > same) {
    items_.erase(first + static_cast<std::ptrdiff_t>(same), first + static_cast<std::ptrdiff_t>(count));
  } else if (added.size() > same) {
    items_.insert(first + static_cast<std::ptrdiff_t>(same), added.begin() + static_cast<std::ptrdiff_t>(same), added.end());
  }
  ++revision_;
  flowed_ = keepsFlow;
  if (watcher) watcher(at, count, added);
}

void Book::reflow() const {
  if (flowed_) return;
  PageWriter writer(layout_, false);
  places_.clear();
  places_.reserve(items_.size());
  for (const FlowItem& item : items_) writer.item(item, &places_);
  pages_ = writer.pageCount();
  flowed_ = true;
}

const std::vector<FlowPlace>& Book::places() const {
  reflow();
  return places_;
}

long Book::pageCount() const {
  reflow();
  return pages_;
}

std::size_t Book::firstItemFrom(long page) const {
  const std::vector<FlowPlace>& all = places();
  return static_cast<std::size_t>(
      std::lower_bound(all.begin(), all.end(), page, [](const FlowPlace& p, long value) { return p.page < value; }) -
      all.begin());
}

std::string Book::body() const {
  PageWriter writer(layout_, true);
  for (const FlowItem& item : items_) writer.item(item);
  return writer.body();
}
