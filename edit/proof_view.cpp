// edit/proof_view.cpp - the proofreading record in the full-screen editor.
#include "edit/proof_view.h"

#include <algorithm>
#include <cstdio>

#include "check/book_check.h"
#include "platform/byte_file.h"
#include "platform/file_replace.h"
#include "edit/core_calls.h"
#include "platform/utf8_to_sjis.h"
#include "services/book_text.h"

namespace {

// The doubts of a line whose cells went from before to after: those in the cells both
// share at the start stay, those in the shared end move with it, the rest are dropped.
std::vector<ProofDoubt> keptDoubts(const std::vector<ProofDoubt>& doubts, const std::string& before,
                                   const std::string& after) {
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    ++tail;
  }
  const long shift = static_cast<long>(after.size()) - static_cast<long>(before.size());
  std::vector<ProofDoubt> kept;
  for (const ProofDoubt& d : doubts) {
    const std::size_t from = static_cast<std::size_t>(d.cell - 1), to = from + static_cast<std::size_t>(d.length);
    if (to <= head) {
      kept.push_back(d);
    } else if (from >= before.size() - tail) {
      ProofDoubt moved = d;
      moved.cell = static_cast<int>(d.cell + shift);
      kept.push_back(moved);
    }
  }
  return kept;
}

// The prompts take Shift-JIS.
std::string sjisOf(const std::string& utf8) {
  std::string sjis;
  appendUtf8AsCp932(utf8.data(), utf8.size(), true, sjis);
  return sjis;
}

const char* stateName(PageState state) {
  return state == PageState::Checked ? "校正済み" : state == PageState::Unsure ? "要確認" : "未校正";
}

}  // namespace

void ProofView::open(const std::string& path, Editor& e) {
  path_ = path;
  lines_.assign(e.book.size(), std::nullopt);
  std::string text, error;
  BookText file;
  if (!readWholeFile(proofRecordPath(path).c_str(), text) || !readBookText(path.c_str(), file, error)) return;
  const ProofReading reading = readProofRecord(text, file, proofRecordPath(path));
  if (!reading.problems.empty()) {
    e.say(reading.problems.front() + (reading.problems.size() > 1 ? " (+" + std::to_string(reading.problems.size() - 1) + ")" : ""));
  }
  if (!reading.usable) return;
  active_ = true;
  pages_.pages = reading.record.pages;
  const std::vector<FlowPlace>& places = e.book.places();
  for (std::size_t i = 0; i < e.book.size() && i < places.size(); ++i) {
    const FlowItem& item = e.book.item(i);
    if (item.kind != FlowKind::Line) continue;
    const ProofLine* line = findProofLine(reading.record, static_cast<int>(places[i].page) + 1, places[i].line + 1);
    if (line != nullptr && line->cells == item.cells) lines_[i] = *line;
  }
}

void ProofView::follow(std::size_t at, std::size_t count, const std::vector<FlowItem>& added) {
  if (!active_ || at > lines_.size()) return;
  count = std::min(count, lines_.size() - at);
  std::vector<std::optional<ProofLine>> removed(lines_.begin() + static_cast<long>(at),
                                                lines_.begin() + static_cast<long>(at + count));
  std::vector<std::optional<ProofLine>> put(added.size());
  auto isLine = [&](std::size_t k) { return added[k].kind == FlowKind::Line; };
  // A line put in with the cells of one taken out is that line, moved.
  for (std::size_t k = 0; k < added.size(); ++k) {
    for (std::optional<ProofLine>& r : removed) {
      if (isLine(k) && r && r->cells == added[k].cells) {
        put[k] = std::move(r);
        r.reset();
        break;
      }
    }
  }
  // A line put back (an undo, a paste) takes the record it had when it went.
  for (std::size_t k = 0; k < added.size(); ++k) {
    if (put[k] || !isLine(k) || added[k].cells.empty()) continue;
    const auto back = std::find_if(waiting_.rbegin(), waiting_.rend(),
                                   [&](const ProofLine& l) { return l.cells == added[k].cells; });
    if (back != waiting_.rend()) {
      put[k] = *back;
      waiting_.erase(std::next(back).base());
    }
  }
  // The rest in order: a line changed, split or joined keeps the record of the line it came
  // from, with the doubts whose cells it still holds; as it was, it waits for an undo.
  std::size_t next = 0;
  for (std::size_t k = 0; k < added.size(); ++k) {
    if (put[k] || !isLine(k)) continue;
    while (next < removed.size() && !removed[next]) ++next;
    if (next == removed.size()) break;
    ProofLine line = *removed[next];
    removed[next].reset();
    waiting_.push_back(line);
    line.doubts = keptDoubts(line.doubts, line.cells, added[k].cells);
    line.cells = added[k].cells;
    put[k] = std::move(line);
  }
  for (std::optional<ProofLine>& line : removed) {
    if (line) waiting_.push_back(std::move(*line));
  }
  lines_.erase(lines_.begin() + static_cast<long>(at), lines_.begin() + static_cast<long>(at + count));
  lines_.insert(lines_.begin() + static_cast<long>(at), put.begin(), put.end());
  if (atItem_ >= static_cast<long>(at)) atItem_ = -1;
}

std::size_t ProofView::doubtsLeft() const {
  std::size_t left = 0;
  for (const std::optional<ProofLine>& line : lines_) left += line ? line->doubts.size() : 0;
  return left;
}

std::size_t ProofView::pageOf(const Editor& e) const { return static_cast<std::size_t>(e.cursorPlace().page) + 1; }

void ProofView::visitDoubt(Editor& e, int step) {
  if (!active_) return;
  const long size = static_cast<long>(lines_.size());
  // Doubts in book order, the first after (or before) the cursor, around the end.
  std::vector<std::pair<long, std::size_t>> all;
  for (long i = 0; i < size; ++i) {
    if (!lines_[static_cast<std::size_t>(i)]) continue;
    for (std::size_t d = 0; d < lines_[static_cast<std::size_t>(i)]->doubts.size(); ++d) all.emplace_back(i, d);
  }
  if (all.empty()) {
    atItem_ = -1;
    e.say("要確認 0: 残っている疑問はありません");
    return;
  }
  auto cellOf = [&](const std::pair<long, std::size_t>& p) {
    return lines_[static_cast<std::size_t>(p.first)]->doubts[p.second].cell - 1;
  };
  const std::pair<long, int> here{static_cast<long>(e.cursor.item), e.cursor.cell};
  std::size_t chosen = step > 0 ? 0 : all.size() - 1;
  if (step > 0) {
    for (std::size_t k = 0; k < all.size(); ++k) {
      if (std::make_pair(all[k].first, cellOf(all[k])) > here) {
        chosen = k;
        break;
      }
    }
  } else {
    for (std::size_t k = all.size(); k-- > 0;) {
      if (std::make_pair(all[k].first, cellOf(all[k])) < here) {
        chosen = k;
        break;
      }
    }
  }
  atItem_ = all[chosen].first;
  atDoubt_ = all[chosen].second;
  e.cursor.item = static_cast<std::size_t>(atItem_);
  e.cursor.cell = cellOf(all[chosen]);
  const ProofDoubt& d = lines_[static_cast<std::size_t>(atItem_)]->doubts[atDoubt_];
  std::string text = d.word + " " + d.reading + ":";
  for (std::size_t k = 0; k < d.alternatives.size() && k < 9; ++k) {
    text += "  " + std::to_string(k + 1) + " " + d.alternatives[k].reading;
  }
  e.askKey(sjisOf(text + "  Enter そのまま"), "123456789\r", [this](Editor& ed, char key) {
    if (key == '\r') {
      settle();
      keepPending(ed);
      ed.say("そのまま");
    } else if (key >= '1' && key <= '9') {
      chooseReading(ed, key - '1');
    }
  });
}

void ProofView::settle() {
  if (atItem_ < 0 || !lines_[static_cast<std::size_t>(atItem_)]) return;
  std::vector<ProofDoubt>& doubts = lines_[static_cast<std::size_t>(atItem_)]->doubts;
  if (atDoubt_ < doubts.size()) doubts.erase(doubts.begin() + static_cast<long>(atDoubt_));
  atItem_ = -1;
}

void ProofView::chooseReading(Editor& e, int index) {
  const ProofLine& line = *lines_[static_cast<std::size_t>(atItem_)];
  const ProofDoubt d = line.doubts[atDoubt_];
  if (index < 0 || static_cast<std::size_t>(index) >= d.alternatives.size()) return;
  const std::size_t item = static_cast<std::size_t>(atItem_);
  atItem_ = -1;  // the doubt goes with the cells it named: an undo brings both back
  Book& book = e.book;
  book.beginStep(e.cursor);
  e.cursor = {item, d.cell - 1};
  for (int k = 0; k < d.length; ++k) deleteAt(book, e.cursor, e.options);
  EditOptions typing = e.options;
  typing.insert = true;
  putCells(book, e.cursor, d.alternatives[static_cast<std::size_t>(index)].cells, typing);
  book.endStep(e.cursor);
  e.say(d.word + " " + d.alternatives[static_cast<std::size_t>(index)].reading);
}

void ProofView::attach(Editor& e) {
  if (!active_) return;
  e.extraRows.push_back([this](const Editor& ed) {
    const std::size_t item = ed.cursor.item;
    const std::string print = item < lines_.size() && lines_[item] ? lines_[item]->print : "";
    return "墨字: " + print;
  });
  e.alsoModified = [this](const Editor&) { return unsaved_; };
  e.headerExtra = [this](const Editor&) { return "要確認 " + std::to_string(doubtsLeft()); };
  e.bind("F8", "F8", sjisOf("次の疑問の読み"), [this](Editor& ed) { visitDoubt(ed, 1); });
  e.bind("S-F8", "Shift-F8", sjisOf("前の疑問の読み"), [this](Editor& ed) { visitDoubt(ed, -1); });
  e.bind("F9", "F9", sjisOf("ページの校正状態"), [this](Editor& ed) {
    ProofPage* page = findProofPage(pages_, static_cast<int>(pageOf(ed)), true);
    page->state = page->state == PageState::None ? PageState::Checked
                  : page->state == PageState::Checked ? PageState::Unsure : PageState::None;
    keepPending(ed);
    ed.say("ページ " + std::to_string(page->page) + ": " + stateName(page->state));
  });
  e.bind("F7", "F7", sjisOf("校正のまとめと点検"), [this](Editor& ed) { summary(ed); });
  e.bind("S-F7", "Shift-F7", sjisOf("次の点検結果"), [this](Editor& ed) { nextFinding(ed); });
  e.bind("S-F9", "Shift-F9", sjisOf("次の校正済みでないページ"), [this](Editor& ed) { nextUnchecked(ed); });
  e.bind("F10", "F10", sjisOf("ページのメモ"), [this](Editor& ed) {
    const int number = static_cast<int>(pageOf(ed));
    ed.ask(sjisOf("メモ: "), [this, number](Editor& done, const std::string* answer) {
      if (answer == nullptr) return;
      findProofPage(pages_, number, true)->note = consoleIsUtf8() ? *answer : sjisToUtf8(*answer);
      keepPending(done);
      done.say("ページ " + std::to_string(number) + " のメモ");
    });
  });
}

ProofRecord ProofView::recordNow(const Editor& e) const {
  ProofRecord record;
  record.pages = pages_.pages;
  const std::vector<FlowPlace>& places = e.book.places();
  for (std::size_t i = 0; i < lines_.size() && i < places.size(); ++i) {
    if (!lines_[i]) continue;
    ProofLine line = *lines_[i];
    line.page = static_cast<int>(places[i].page) + 1;
    line.line = places[i].line + 1;
    line.cells = e.book.item(i).cells;
    record.lines.push_back(std::move(line));
  }
  return record;
}

bool ProofView::save(const std::string& path, const Editor& e) {
  if (!active_) return true;
  BookText file;
  std::string error;
  if (!readBookText(path.c_str(), file, error)) return false;
  ProofRecord record = recordNow(e);
  record.book = file.identity;
  const std::string recordPath = proofRecordPath(path);
  ReplacementFile out;
  if (!(out.begin(recordPath.c_str()) && out.write(proofRecordText(record)) && out.commit())) return false;
  dropPending();
  unsaved_ = false;
  return true;
}


// The book in memory as tactiko-check reads a file.
BookText ProofView::bookNow(const Editor& e) const {
  char counts[32];
  std::snprintf(counts, sizeof counts, "%04ld%02d%02d", std::min(e.book.pageCount(), 9999L), e.book.layout().cells,
                e.book.layout().lines);
  BookText book;
  std::string error;
  parseBookText(std::string(504, ' ') + counts + "\n" + e.book.body(), book, error);
  return book;
}

void ProofView::summary(Editor& e) {
  const BookText book = bookNow(e);
  const ProofRecord record = recordNow(e);
  findings_ = checkBook(book, nullptr);
  nextFinding_ = 0;
  const long pages = e.book.pageCount();
  long checked = 0, unsure = 0;
  for (const ProofPage& p : pages_.pages) {
    if (p.page > pages) continue;
    checked += p.state == PageState::Checked ? 1 : 0;
    unsure += p.state == PageState::Unsure ? 1 : 0;
  }
  e.say("ページ " + std::to_string(pages) + "  校正済み " + std::to_string(checked) + "  要確認 " +
        std::to_string(unsure) + "  疑問 " + std::to_string(doubtsLeft()) + "  点検 " + std::to_string(findings_.size()) +
        (findings_.empty() ? "" : " (Shift-F7)"));
}

void ProofView::nextFinding(Editor& e) {
  if (findings_.empty()) {
    e.say("点検 0");
    return;
  }
  const CheckFinding& f = findings_[nextFinding_ % findings_.size()];
  ++nextFinding_;
  const std::vector<FlowPlace>& places = e.book.places();
  bool placed = false;
  for (std::size_t i = 0; i < places.size() && i < e.book.size(); ++i) {
    if (e.book.item(i).kind == FlowKind::Line && places[i].page + 1 == f.page && places[i].line + 1 == f.line) {
      e.cursor = {i, 0};
      placed = true;
      break;
    }
  }
  if (!placed && f.page > 0) e.goToPage(f.page - 1);
  e.say(std::to_string(f.page) + ":" + std::to_string(f.line) + ": " + f.message);
}

void ProofView::nextUnchecked(Editor& e) {
  const long pages = e.book.pageCount(), from = e.cursorPlace().page + 1;
  for (long k = 1; k <= pages; ++k) {
    const long page = (from + k - 1) % pages;  // 0-based, after the cursor's page, around the end
    const ProofPage* p = findProofPage(pages_, static_cast<int>(page) + 1, false);
    if (p == nullptr || p->state != PageState::Checked) {
      e.goToPage(page);
      e.say("ページ " + std::to_string(page + 1) + ": " + stateName(p != nullptr ? p->state : PageState::None));
      return;
    }
  }
  e.say("どのページも校正済み");
}

std::string ProofView::pendingPath() const {
  const std::size_t slash = path_.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
  return dir + "." + path_.substr(slash == std::string::npos ? 0 : slash + 1) + ".proof.journal";
}

void ProofView::keepPending(const Editor& e) {
  unsaved_ = true;
  BookText file;
  std::string error;
  if (!active_ || !readBookText(path_.c_str(), file, error)) return;
  ProofRecord record = recordNow(e);
  record.book = file.identity;  // of the book as last saved: the record alone changed since
  ReplacementFile out;
  if (!(out.begin(pendingPath().c_str()) && out.write(proofRecordText(record)) && out.commit())) {
    return;  // the saved record stays; the next save writes the whole
  }
}

void ProofView::restorePending(Editor& e) {
  std::string text, error;
  BookText file;
  if (!active_ || !readWholeFile(pendingPath().c_str(), text) || !readBookText(path_.c_str(), file, error)) return;
  const ProofReading pending = readProofRecord(text, file, pendingPath());
  if (!pending.usable || !pending.sameBook) {
    dropPending();
    return;
  }
  pages_.pages = pending.record.pages;
  // Lines still as the book was saved take their record as it stood when it was kept.
  const std::vector<FlowPlace>& places = e.book.places();
  for (std::size_t i = 0; i < lines_.size() && i < places.size(); ++i) {
    const ProofLine* kept = findProofLine(pending.record, static_cast<int>(places[i].page) + 1, places[i].line + 1);
    if (kept != nullptr && lines_[i] && lines_[i]->cells == kept->cells) lines_[i]->doubts = kept->doubts;
  }
  unsaved_ = true;
  e.say("校正の記録を復元しました");
}

void ProofView::dropPending() {
  if (!path_.empty()) removeFile(pendingPath().c_str());
}
