// edit/session.cpp - the session: open and lock, restore, draw, read keys, save, end.
#include "edit/session.h"

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>  // snprintf
#include <cstdlib>
#include <cstring>
#include <string>

#include "edit/core_calls.h"
#include "edit/editor.h"
#include "edit/find_keys.h"
#include "edit/journal.h"
#include "edit/keys.h"
#include "edit/messages.h"
#include "edit/proof_view.h"
#include "edit/screen.h"
#include "frame/messages.h"
#include "services/proof_record.h"

namespace {

constexpr char EnterScreen[] = "\x1b[?1049h\x1b[H\x1b[2J";
constexpr char LeaveScreen[] = "\x1b[?1049l";
constexpr int QueryTimeoutMs = 200;
constexpr long MaxPages = 9999;  // the header's four digits
constexpr int EscapeWaitMs = 50;
constexpr int SizeCheckMs = 500;  // a resize whose signal came between two waits is seen this late
constexpr int KeyboardFlags = 1 | 2 | 8 | 16;  // releases reported, every key as a report

constexpr char Usage[] =
    "usage: tactiko-edit FILE.BSE\n"
    "Edits a BASE braille page file on the full screen (creates it when missing).\n"
    "Keys: arrows, Home, End, PgUp, PgDn, Ctrl-Home, Ctrl-End move; Ctrl-G goes to a page;\n"
    "F D S J K L and Space type six-key chords; F2 types a kana or Notation line;\n"
    "Insert toggles insert and overwrite; Backspace, Delete; Enter splits a line;\n"
    "Ctrl-K cuts a line, Ctrl-U pastes; Ctrl-Z undo, Ctrl-Y redo; F5 changes the view;\n"
    "Ctrl-S saves, Ctrl-Q quits, F1 lists every key.\n";

volatile sig_atomic_t resized = 0;
bool screenEntered = false;

void onResize(int) { resized = 1; }

void leaveScreen() {
  if (!screenEntered) return;
  screenEntered = false;
  writeTerminal(LeaveScreen);
  leaveRawMode();
}

void catchResize() {
  struct sigaction action = {};
  action.sa_handler = onResize;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGWINCH, &action, nullptr);  // no SA_RESTART: the waiting read returns
}

View viewNamed(const std::string& name) {
  if (name == "dots") return View::Dots;
  if (name == "kana") return View::Kana;
  return View::Both;
}

const char* viewName(View view) { return view == View::Dots ? "dots" : view == View::Kana ? "kana" : "both"; }

std::string displayName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash == nullptr ? path : slash + 1;
}

std::string format(const char* sjisFormat, const std::string& a) {
  char text[512];
  std::snprintf(text, sizeof text, sjisFormat, a.c_str());
  return text;
}

// The book of a file as opened: page lines kept as page lines, numbered when the file
// numbers them or the settings ask; lines longer than the layout cut to fit.
Book bookOf(OpenedBook& opened, const EditSettings& settings) {
  FlowLayout layout;
  layout.cells = opened.cells;
  layout.lines = opened.lines;
  const bool fileHasPageLines = hasPageLines(opened.body);
  layout.pageLines = opened.body.text.empty() ? settings.pageLines && opened.lines >= 2 : fileHasPageLines;
  layout.numbers = layout.pageLines && (pageLinesNumbered(opened.body) || settings.numberPageLines);
  if (fileHasPageLines && !layout.numbers) layout.pageLineText = firstPageLine(opened.body);
  std::vector<FlowItem> items = takeFlowItems(opened.body, fileHasPageLines);
  if (std::all_of(items.begin(), items.end(), [&](const FlowItem& i) { return static_cast<int>(i.cells.size()) <= layout.cells; })) {
    return Book(layout, std::move(items));
  }
  std::vector<FlowItem> read = std::move(items);
  items.clear();
  for (FlowItem& item : read) {
    if (item.kind != FlowKind::Line || static_cast<int>(item.cells.size()) <= layout.cells) {
      items.push_back(std::move(item));
      continue;
    }
    const std::vector<std::string> pieces = cutToFit(item.cells, layout.cells, settings.wordWrap);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      items.push_back({FlowKind::Line, pieces[i], i + 1 < pieces.size() || item.ends});
    }
  }
  return Book(layout, std::move(items));
}

class Session {
 public:
  Session(const char* path, OpenedBook opened, const EditSettings& settings)
      : path_(path),
        header_(std::move(opened.header)),
        editor_(bookOf(opened, settings), EditOptions{true, settings.wordWrap}, displayName(path)),
        decoder_(ChordMode::Window, settings.chordWindowMs) {
    editor_.view = viewNamed(loadViewName());
    // Braille patterns have no Shift-JIS form: a Shift-JIS console shows the readings (the
    // view remembered stays as it was).
    editor_.patternsShown = consoleIsUtf8();
    if (!editor_.patternsShown) editor_.view = View::Kana;
    savedView_ = editor_.view;
    editor_.saver = [this](Editor& e, std::string& reason) { return save(e, reason); };
    bindFindKeys(editor_);
    proof_.open(path_, editor_);
    proof_.attach(editor_);
    // Until the journal starts (a restore's replay comes first) the record alone follows.
    editor_.book.watcher = [this](std::size_t at, std::size_t count, const std::vector<FlowItem>& added) {
      proof_.follow(at, count, added);
    };
  }

  int run() {
    if (!enterKeyMode()) {
      printProblem("cannot set the terminal to raw mode");
      return 1;
    }
    screenEntered = true;
    std::atexit(leaveScreen);
    writeTerminal(EnterScreen);
    openJournal();
    draw();
    std::string ahead;
    if (queryKeyboardProtocol(QueryTimeoutMs, ahead)) {
      pushKeyboardFlags(KeyboardFlags);
      decoder_ = ChordDecoder(ChordMode::Release, 0);
    }
    if (!ahead.empty()) parser_.feed(ahead.data(), ahead.size(), monotonicMs());
    takeEvents();
    return loop();
  }

 private:
  void openJournal() {
    journalPath_ = Journal::pathFor(path_);
    const std::string identity = lockedBookIdentity();
    JournalFound found = Journal::read(journalPath_, identity);
    switch (found.kind) {
      case JournalFound::None:
      case JournalFound::Empty:
        startJournal(identity, false);
        proof_.restorePending(editor_);  // the book as saved: only the record changed
        return;
      case JournalFound::Damaged:
        editor_.sayText(format(MsgEditJournalDamaged, Journal::moveAside(journalPath_)));
        startJournal(identity, false);
        return;
      case JournalFound::OtherFile:
        editor_.sayText(format(MsgEditJournalOther, Journal::moveAside(journalPath_)));
        startJournal(identity, false);
        return;
      case JournalFound::Changes: break;
    }
    // Nothing is recorded until the question is answered: the prompt takes every key.
    editor_.askKey(MsgEditAskRestore, "yn", [this, found = std::move(found), identity](Editor& e, char key) {
      if (key == 'y' && replayJournal(e.book, e.cursor, found.splices)) {
        startJournal(identity, true);
        proof_.restorePending(e);
        e.sayText(MsgEditRestored);
        return;
      }
      const std::string aside = Journal::moveAside(journalPath_);
      proof_.dropPending();
      startJournal(identity, false);
      e.sayText(format(key == 'y' ? MsgEditJournalDamaged : MsgEditJournalAside, aside));
    });
  }

  void startJournal(const std::string& identity, bool keep) {
    if (!journal_.start(journalPath_, identity, keep)) editor_.sayText(MsgEditJournalFailed);
    editor_.book.watcher = [this](std::size_t at, std::size_t count, const std::vector<FlowItem>& added) {
      proof_.follow(at, count, added);
      journal_.record(at, count, added);
    };
  }

  bool save(Editor& e, std::string& reason) {
    const long pages = e.book.pageCount();
    if (!replaceLockedBook(path_.c_str(), withPageCount(header_, pages), e.book.body())) {
      reason = std::strerror(errno != 0 ? errno : EIO);
      return false;
    }
    header_ = withPageCount(header_, pages);
    journal_.restart(lockedBookIdentity());
    if (!proof_.save(path_, e)) {
      // A record another program is writing is left to it (the book itself is saved), and the
      // user told so in tactiko's words.
      reason = errno == EWOULDBLOCK ? std::string(MsgErrorBusy) + " (" + proofRecordPath(path_) + ")"
                                    : "the book is saved, its proofreading record is not";
      return false;
    }
    if (pages > MaxPages) {
      char note[256];
      std::snprintf(note, sizeof note, MsgEditPageCountCapped, pages);
      reason = note;
    }
    return true;
  }

  void draw() {
    const int rows = terminalRows(), cols = terminalColumns();
    // A size that changed redraws all, even when its SIGWINCH came before the wait began;
    // the clearing goes out with the new screen in one write.
    std::string clear;
    if (resized != 0 || rows != rows_ || cols != cols_) {
      resized = 0;
      rows_ = rows;
      cols_ = cols;
      shown_ = Frame();
      clear = "\x1b[H\x1b[2J";
    }
    Frame next = composeFrame(editor_, rows, cols);
    if (next.rows == shown_.rows && next.cursorRow == shown_.cursorRow && next.cursorCol == shown_.cursorCol) return;
    writeTerminal(forConsole(clear + frameUpdate(shown_, next)));
    shown_ = std::move(next);
  }

  int waitTime(long now) const {
    int wait = -1;
    auto least = [&wait](long ms) {
      const int value = static_cast<int>(std::max(0L, ms));
      if (wait < 0 || value < wait) wait = value;
    };
    if (decoder_.deadline() >= 0) least(decoder_.deadline() - now);
    if (parser_.hasPending()) least(parser_.lastFeedMs() + EscapeWaitMs - now);
    const int sync = const_cast<Journal&>(journal_).sync(now);
    if (sync >= 0) least(sync);
    least(SizeCheckMs);
    return wait;
  }

  void handle(const KeyEvent& event) {
    if (editor_.prompting() || editor_.showHelp) {
      if (event.action == KeyAction::Release) return;
      if (event.kind == KeyKind::Text) {
        editor_.key("text", event.text);
        return;
      }
      const std::string name = keyName(event);
      if (!name.empty()) editor_.key(name);
      return;
    }
    std::vector<ChordOutput> out;
    decoder_.feed(event, out);
    deliver(out);
  }

  void deliver(const std::vector<ChordOutput>& out) {
    for (const ChordOutput& o : out) {
      if (o.isCell) {
        editor_.chord(o.dots & 0x3F);
        continue;
      }
      if (o.key.action == KeyAction::Release) continue;
      const std::string name = keyName(o.key);
      if (name.empty()) continue;
      if (editor_.prompting()) {
        editor_.key(name == "text" ? "text" : name, o.key.text);
        continue;
      }
      editor_.key(name, o.key.text);
    }
  }

  void takeEvents() {
    KeyEvent event;
    while (parser_.next(event)) handle(event);
  }

  int loop() {
    char buf[4096];
    while (!editor_.quitting) {
      if (editor_.view != savedView_) {
        savedView_ = editor_.view;
        storeViewName(viewName(editor_.view));
      }
      draw();
      const int got = readTerminal(buf, sizeof buf, waitTime(monotonicMs()));
      const long now = monotonicMs();
      if (got == -2 || got == -1) {
        if (got == -1 || endSignal() != 0) return end(got == -1 ? SIGHUP : endSignal());
        continue;
      }
      if (got > 0) {
        parser_.feed(buf, static_cast<std::size_t>(got), now);
        takeEvents();
      } else if (parser_.hasPending() && now - parser_.lastFeedMs() >= EscapeWaitMs) {
        std::vector<KeyEvent> events;
        parser_.flushPending(events);
        for (const KeyEvent& e : events) handle(e);
      }
      std::vector<ChordOutput> out;
      decoder_.expire(now, out);
      deliver(out);
      journal_.sync(now);
    }
    journal_.remove();
    proof_.dropPending();
    leaveScreen();
    closeLockedBook();
    return 0;
  }

  // A kill or a lost terminal: the journal on the disk, the terminal as found.
  int end(int sig) {
    journal_.sync(monotonicMs(), true);
    leaveScreen();
    closeLockedBook();
    return 128 + sig;
  }

  std::string path_;
  std::string header_;
  Editor editor_;
  ChordDecoder decoder_;
  KeyParser parser_;
  Journal journal_;
  std::string journalPath_;
  ProofView proof_;  // the proofreading record beside the book, when there is one
  Frame shown_;
  int rows_ = 0;
  int cols_ = 0;
  View savedView_ = View::Both;
};

}  // namespace

int runEditTool(int argc, char** argv) {
  setProgramName();
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    printText(Usage);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    printVersion();
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-') {
    printUsage(Usage);
    return 1;
  }
  if (!terminalIsInteractive()) {
    printProblem("needs a terminal on standard input and output");
    return 1;
  }
  EditSettings settings;
  std::string error;
  if (!loadCore(settings, error)) {
    printProblem("cannot open a data file: " + error);
    return 1;
  }
  OpenedBook opened;
  const OpenResult result = openLockedBook(argv[1], settings, opened);
  if (result != OpenResult::Opened && result != OpenResult::Created) refuseFile(result, argv[1]);
  catchEndSignals();  // SIGTERM, SIGHUP: the journal is kept and the terminal restored
  catchResize();
  Session session(argv[1], std::move(opened), settings);
  return session.run();
}
