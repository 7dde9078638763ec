// edit/editor.h - the full-screen editor's state and actions, apart from the terminal:
// the book and cursor, the key table, the message row and its prompts, and the hooks
// through which more rows and marked cells join the screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "edit/book.h"
#include "edit/edit_ops.h"

enum class View { Both, Dots, Kana };

// Cells of a text line shown in reverse video: [from, to) of the item's cells.
struct Span {
  std::size_t item = 0;
  int from = 0;
  int to = 0;
};

class Editor;
using Action = std::function<void(Editor&)>;

// A key as the screen's key reader names it ("C-s", "F5", "Up", "C-Home", "M-c",
// "Enter", ...) and what it does; help is the line F1 shows (Shift-JIS).
struct Binding {
  std::string key;
  std::string label;  // the key as F1 and the README name it
  std::string help;
  Action run;
};

class Editor {
 public:
  Editor(Book book, const EditOptions& options, std::string fileName);

  Book book;
  Cursor cursor;
  EditOptions options;
  View view = View::Both;
  std::string fileName;          // as shown in the header row
  std::vector<FlowItem> clip;    // the lines Ctrl-K cut
  bool showHelp = false;         // F1: the key list instead of the page
  bool quitting = false;         // the session ends after this key
  int scrollTop = 0;             // first line of the page shown
  bool patternsShown = true;     // the terminal can show braille patterns (UTF-8); else readings only

  // The message row (UTF-8 text, or Shift-JIS through sayText).
  void say(const std::string& utf8) { message_ = utf8; }
  void sayText(const std::string& sjis);
  const std::string& message() const { return message_; }

  // Prompts on the message row. ask: a line of text, answered with Enter (nullptr when
  // Ctrl-C cancels it). askKey: one of the keys in `keys` ('\r' stands for Enter), or 0
  // for Ctrl-C.
  void ask(const std::string& questionSjis, std::function<void(Editor&, const std::string* answer)> done);
  void askKey(const std::string& questionSjis, const std::string& keys, std::function<void(Editor&, char key)> done);
  bool prompting() const { return promptOpen_; }
  const std::string& promptQuestion() const { return question_; }  // UTF-8
  const std::string& promptAnswer() const { return answer_; }      // as typed (console encoding)

  // The key table: a later binding of a key replaces the earlier one.
  void bind(const std::string& key, const std::string& label, const std::string& helpSjis, Action run);
  const std::vector<Binding>& bindings() const { return bindings_; }
  // A named key, or text typed (name "text"); false when it means nothing here.
  bool key(const std::string& name, const std::string& text = "");
  // A six-key chord: the dots of one cell (0 the blank).
  void chord(int dots);

  // Rows drawn above the message row, top first (UTF-8), and cells to mark.
  std::vector<std::function<std::string(const Editor&)>> extraRows;
  std::vector<std::function<std::vector<Span>(const Editor&, long page)>> marks;
  // Text the header row shows behind its own (UTF-8), when set.
  std::function<std::string(const Editor&)> headerExtra;

  // Saving: the session puts the book on the disk; false with a reason (Shift-JIS), or true
  // with a note in it.
  std::function<bool(Editor&, std::string& reason)> saver;
  bool save();
  bool modified() const { return book.revision() != savedRevision_ || (alsoModified && alsoModified(*this)); }
  // Changes kept beside the book that a save writes too (the proofreading record's), when set.
  std::function<bool(const Editor&)> alsoModified;
  void markSaved() { savedRevision_ = book.revision(); }

  // Where the cursor's line stands: page and line, 0-based.
  FlowPlace cursorPlace() const;
  // Moves to the first text line of a 0-based page (the last page when beyond).
  void goToPage(long page);

 private:
  void promptKey(const std::string& name, const std::string& text);
  void bindDefaults();

  std::string message_;
  std::vector<Binding> bindings_;
  bool promptOpen_ = false;
  bool promptIsKey_ = false;
  std::string question_;
  std::string answer_;
  std::string keys_;
  std::function<void(Editor&, const std::string*)> textDone_;
  std::function<void(Editor&, char)> keyDone_;
  unsigned long savedRevision_ = 0;
  bool lastWasCut_ = false;
};
