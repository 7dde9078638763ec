// edit/editor.cpp - the editor's key table and what its keys do.
#include "edit/editor.h"

#include <cstdio>
#include <cstdlib>

#include "edit/core_calls.h"
#include "edit/messages.h"

namespace {

std::string format(const char* sjisFormat, long a) {
  char text[256];
  std::snprintf(text, sizeof text, sjisFormat, a);
  return text;
}

std::string format(const char* sjisFormat, const std::string& a) {
  char text[512];
  std::snprintf(text, sizeof text, sjisFormat, a.c_str());
  return text;
}

void moveLeft(Editor& e) {
  if (e.cursor.cell > 0) {
    --e.cursor.cell;
    return;
  }
  const std::size_t above = textLineFrom(e.book, e.cursor.item, -1);
  if (above != std::string::npos) e.cursor = {above, static_cast<int>(e.book.item(above).cells.size())};
}

void moveRight(Editor& e) {
  if (e.cursor.cell < static_cast<int>(e.book.item(e.cursor.item).cells.size())) {
    ++e.cursor.cell;
    return;
  }
  const std::size_t below = textLineFrom(e.book, e.cursor.item, 1);
  if (below != std::string::npos) e.cursor = {below, 0};
}

void moveLine(Editor& e, int step) {
  const std::size_t next = textLineFrom(e.book, e.cursor.item, step);
  if (next == std::string::npos) return;
  e.cursor.item = next;
  clampCursor(e.book, e.cursor);
}

void bookEnd(Editor& e) {
  std::size_t last = textLineFrom(e.book, e.book.size() - 1, 0);
  if (last == std::string::npos) last = textLineFrom(e.book, e.book.size() - 1, -1);
  e.cursor = {last, static_cast<int>(e.book.item(last).cells.size())};
}

void typeText(Editor& e) {
  e.ask(MsgEditAskText, [](Editor& ed, const std::string* answer) {
    if (answer == nullptr || answer->empty()) return;
    const TranslatedText text = translateTyped(typedToSjis(*answer));
    putItems(ed.book, ed.cursor, text.items, ed.options);
    if (text.dropped) ed.sayText(MsgEditDropped);
  });
}

void askPage(Editor& e) {
  e.ask(MsgEditAskPage, [](Editor& ed, const std::string* answer) {
    if (answer == nullptr) return;
    char* end = nullptr;
    const long page = std::strtol(answer->c_str(), &end, 10);
    if (answer->empty() || *end != '\0' || page < 1 || page > ed.book.pageCount()) {
      ed.sayText(format(MsgEditNoPage, *answer));
      return;
    }
    ed.goToPage(page - 1);
  });
}

void quit(Editor& e) {
  if (!e.modified()) {
    e.quitting = true;
    return;
  }
  e.askKey(MsgEditAskSave, "ync", [](Editor& ed, char key) {
    if (key == 'y' && ed.save()) ed.quitting = true;
    if (key == 'n') ed.quitting = true;
  });
}

void cycleView(Editor& e) {
  if (!e.patternsShown) {
    e.view = View::Kana;
    e.sayText(MsgEditNoPatterns);
    return;
  }
  e.view = e.view == View::Both ? View::Dots : e.view == View::Dots ? View::Kana : View::Both;
  e.sayText(e.view == View::Both ? MsgEditViewBoth : e.view == View::Dots ? MsgEditViewDots : MsgEditViewKana);
}

}  // namespace

Editor::Editor(Book b, const EditOptions& o, std::string name) : book(std::move(b)), options(o), fileName(std::move(name)) {
  cursor = {0, 0};
  clampCursor(book, cursor);
  savedRevision_ = book.revision();
  bindDefaults();
}

void Editor::bindDefaults() {
  bind("Left", "← →", MsgKeyArrows, moveLeft);
  bind("Right", "", "", moveRight);
  bind("Up", "↑ ↓", MsgKeyArrows, [](Editor& e) { moveLine(e, -1); });
  bind("Down", "", "", [](Editor& e) { moveLine(e, 1); });
  bind("Home", "Home End", MsgKeyHomeEnd, [](Editor& e) { e.cursor.cell = 0; });
  bind("End", "", "", [](Editor& e) { e.cursor.cell = static_cast<int>(e.book.item(e.cursor.item).cells.size()); });
  bind("PgUp", "PgUp PgDn", MsgKeyPages, [](Editor& e) { e.goToPage(e.cursorPlace().page - 1); });
  bind("PgDn", "", "", [](Editor& e) { e.goToPage(e.cursorPlace().page + 1); });
  bind("C-Home", "Ctrl-Home Ctrl-End", MsgKeyBookEnds, [](Editor& e) { e.goToPage(0); });
  bind("C-End", "", "", bookEnd);
  bind("C-g", "Ctrl-G", MsgKeyGoToPage, askPage);
  bind("chord", "F D S J K L Space", MsgKeyChords, nullptr);
  bind("F2", "F2", MsgKeyText, typeText);
  bind("Insert", "Insert", MsgKeyInsert, [](Editor& e) {
    e.options.insert = !e.options.insert;
    e.sayText(e.options.insert ? MsgEditInsert : MsgEditOverwrite);
  });
  bind("Backspace", "Backspace", MsgKeyBackspace, [](Editor& e) { deleteBefore(e.book, e.cursor, e.options); });
  bind("Delete", "Delete", MsgKeyDelete, [](Editor& e) { deleteAt(e.book, e.cursor, e.options); });
  bind("Enter", "Enter", MsgKeyEnter, [](Editor& e) { splitLine(e.book, e.cursor); });
  bind("C-k", "Ctrl-K", MsgKeyCut, [](Editor& e) {
    const bool more = e.lastWasCut_;
    if (cutLine(e.book, e.cursor, e.clip, more)) e.sayText(format(MsgEditCut, static_cast<long>(e.clip.size())));
    e.lastWasCut_ = true;
  });
  bind("C-u", "Ctrl-U", MsgKeyPaste, [](Editor& e) {
    if (pasteLines(e.book, e.cursor, e.clip)) e.sayText(format(MsgEditPasted, static_cast<long>(e.clip.size())));
  });
  bind("C-z", "Ctrl-Z", MsgKeyUndo, [](Editor& e) {
    if (!e.book.undo(e.cursor)) e.sayText(MsgEditNothingToUndo);
    clampCursor(e.book, e.cursor);
  });
  bind("C-y", "Ctrl-Y", MsgKeyRedo, [](Editor& e) {
    if (!e.book.redo(e.cursor)) e.sayText(MsgEditNothingToRedo);
    clampCursor(e.book, e.cursor);
  });
  bind("C-s", "Ctrl-S", MsgKeySave, [](Editor& e) { e.save(); });
  bind("C-q", "Ctrl-Q", MsgKeyQuit, quit);
  bind("F5", "F5", MsgKeyView, cycleView);
  bind("F1", "F1", MsgKeyHelp, [](Editor& e) { e.showHelp = true; });
  bind("C-c", "Ctrl-C", MsgKeyCancel, [](Editor&) {});
}

void Editor::sayText(const std::string& sjis) { message_ = sjisToUtf8(sjis); }

void Editor::bind(const std::string& name, const std::string& label, const std::string& help, Action run) {
  for (Binding& b : bindings_) {
    if (b.key == name) {
      b = {name, label, help, std::move(run)};
      return;
    }
  }
  bindings_.push_back({name, label, help, std::move(run)});
}

bool Editor::key(const std::string& name, const std::string& text) {
  if (showHelp) {
    showHelp = false;
    return true;
  }
  if (promptOpen_) {
    promptKey(name, text);
    return true;
  }
  const bool wasCut = lastWasCut_;
  lastWasCut_ = false;
  message_.clear();
  for (const Binding& b : bindings_) {
    if (b.key != name || !b.run) continue;
    if (name == "C-k") lastWasCut_ = wasCut;
    b.run(*this);
    clampCursor(book, cursor);
    return true;
  }
  sayText(MsgEditNoKey);
  return false;
}

void Editor::chord(int dots) {
  if (showHelp) {
    showHelp = false;
    return;
  }
  lastWasCut_ = false;
  message_.clear();
  const unsigned char code = codeOfDots(dots);
  if (code == 0) {
    sayText(MsgEditNoKey);
    return;
  }
  putCells(book, cursor, std::string(1, static_cast<char>(code)), options);
}

void Editor::ask(const std::string& question, std::function<void(Editor&, const std::string*)> done) {
  promptOpen_ = true;
  promptIsKey_ = false;
  question_ = sjisToUtf8(question);
  answer_.clear();
  textDone_ = std::move(done);
  message_.clear();
}

void Editor::askKey(const std::string& question, const std::string& keys, std::function<void(Editor&, char)> done) {
  promptOpen_ = true;
  promptIsKey_ = true;
  question_ = sjisToUtf8(question);
  answer_.clear();
  keys_ = keys;
  keyDone_ = std::move(done);
  message_.clear();
}

void Editor::promptKey(const std::string& name, const std::string& text) {
  const bool cancel = name == "C-c" || name == "Esc";
  if (promptIsKey_) {
    char answer = 0;
    if (!cancel && name == "Enter" && keys_.find('\r') != std::string::npos) {
      answer = '\r';
    } else if (!cancel) {
      if (name != "text" || text.size() != 1) return;
      const char c = static_cast<char>(text[0] | 0x20);
      if (keys_.find(c) == std::string::npos) return;
      answer = c;
    }
    promptOpen_ = false;
    auto done = std::move(keyDone_);
    done(*this, answer);
    return;
  }
  if (name == "text") {
    answer_ += text;
    return;
  }
  if (name == "Backspace") {
    // One character back, whole in either encoding.
    std::size_t at = answer_.size();
    if (at == 0) return;
    if (consoleIsUtf8()) {
      --at;
      while (at > 0 && (static_cast<unsigned char>(answer_[at]) & 0xC0) == 0x80) --at;
    } else {
      std::size_t i = 0, last = 0;
      while (i < answer_.size()) {
        last = i;
        const unsigned char c = static_cast<unsigned char>(answer_[i]);
        i += ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
      }
      at = last;
    }
    answer_.erase(at);
    return;
  }
  if (name != "Enter" && !cancel) return;
  promptOpen_ = false;
  auto done = std::move(textDone_);
  const std::string answer = answer_;
  answer_.clear();
  book.beginStep(cursor);
  done(*this, cancel ? nullptr : &answer);
  book.endStep(cursor);
  clampCursor(book, cursor);
}

bool Editor::save() {
  std::string reason;
  if (!saver || !saver(*this, reason)) {
    sayText(format(MsgEditSaveFailed, reason));
    return false;
  }
  markSaved();
  // A saver may add a note to a save that went through (a page count the header caps).
  sayText(reason.empty() ? std::string(MsgEditSaved) : std::string(MsgEditSaved) + " " + reason);
  return true;
}

FlowPlace Editor::cursorPlace() const { return book.places()[cursor.item]; }

void Editor::goToPage(long page) {
  if (page < 0) page = 0;
  const long last = book.pageCount() - 1;
  if (page > last) page = last;
  std::size_t at = book.firstItemFrom(page);
  if (at >= book.size()) at = book.size() - 1;
  std::size_t line = textLineFrom(book, at, 0);
  if (line == std::string::npos) line = textLineFrom(book, at, -1);
  cursor = {line, 0};
}
