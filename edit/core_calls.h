// edit/core_calls.h - every call tactiko-edit makes into the floors below it, in one place:
// settings and tables, translation of a typed line, the reading of a lone cell, the
// locked BASE file and its replacement.
#pragma once

#include <string>
#include <vector>

#include "editor/chord_decoder.h"  // ChordDecoder, ChordMode: six-key chords
#include "find/cell_search.h"      // CellLines, findCells, spans: the cell search of tactiko-find
#include "find/search_text.h"      // SearchCells: what a search text stands for
#include "layout/flow.h"           // FlowItem, PageWriter, wrapCells: the shared flow
#include "platform/end_signals.h"  // SIGTERM and SIGHUP end the session through its end steps
#include "platform/key_input.h"    // KeyParser, KeyEvent
#include "platform/terminal.h"     // raw mode, timed reads, sizes

// What CONFIG.DAT (the shipped one, then the user's) says for the editor.
struct EditSettings {
  int cells = 32;            // layout of a new file
  int lines = 22;
  bool pageLines = false;    // "-p=": a new file has page lines
  bool numberPageLines = false;  // "-n=": page lines carry the page number
  bool wordWrap = false;     // "-w=": a line that grows too long wraps behind its last blank
  int chordWindowMs = 60;    // "-c="
};

// Finds the data directory, reads the settings and parses the tables. False with a
// reason when a data file cannot be opened.
bool loadCore(EditSettings& settings, std::string& error);

// True when the console's encoding is UTF-8 (else Shift-JIS).
bool consoleIsUtf8();
// The screen's bytes (UTF-8) in the console's encoding: Shift-JIS on a Shift-JIS console.
std::string forConsole(const std::string& utf8);
// Shift-JIS text as UTF-8 for the screen.
std::string sjisToUtf8(const std::string& sjis);
// Text typed at the terminal (in the console's encoding) as Shift-JIS, with the console's
// control filter and fold.
std::string typedToSjis(const std::string& typed);

// The reading of a lone cell, as the page display shows it with every mode off (UTF-8).
std::string cellReading(unsigned char code);
// Dot bits (dot 1 = bit 0) of a code character; 0 for the blank or an unknown code.
int cellDots(unsigned char code);
// The code character of a dot pattern, 0 when the table has none.
unsigned char codeOfDots(int dots);

// The cells of the page line of a 1-based page, as the page writer puts it.
std::string pageLineCells(long page, const FlowLayout& layout);

// A kana or Notation line translated by the shipped tables: its lines of cells ("/" ends
// a line), where "*" broke the page, and whether anything was left out.
struct TranslatedText {
  std::vector<FlowItem> items;  // lines and page breaks, in order
  bool dropped = false;         // characters or dot groups no table holds
};
TranslatedText translateTyped(const std::string& sjis);

// The cells a search or replacement text typed at a prompt (in the console's encoding)
// stands for: after "=" braille patterns or dot groups as they are, anything else
// translated as a typed line.
SearchCells cellsOfSearchText(const std::string& typed);

// The edited file, opened and locked for the whole session (the lock tactiko takes).
enum class OpenResult { Opened, Created, Busy, Unopenable, NotBase };
struct OpenedBook {
  std::string header;   // the header line without its line end
  BaseBody body;        // the body lines
  int cells = 0;        // the header's layout
  int lines = 0;
};
OpenResult openLockedBook(const char* path, const EditSettings& settings, OpenedBook& book);
// Writes header and body through a scratch file renamed over the edited file (permissions
// kept, fsync first); the lock goes on in the new file. False with the file as it was.
bool replaceLockedBook(const char* path, const std::string& header, const std::string& body);
// The header line with another page count (at most 9999); the rest stays as it was.
std::string withPageCount(const std::string& header, long pages);
// The size and change time of the edited file as it stands now, for the journal.
std::string lockedBookIdentity();
// Closes the file and its lock.
void closeLockedBook();

// Ends the program with status 1 and tactiko's message for a file that another process
// holds, that cannot be opened or that is no BASE file.
[[noreturn]] void refuseFile(OpenResult result, const char* path);

// What the program tells the user outside its screen: behind its name on standard error,
// texts on standard output, the version as every tool gives it.
void setProgramName();
void printText(const char* text);
void printUsage(const char* text);
void printVersion();
void printProblem(const std::string& text);

// The view remembered in the user's state ("" none), and remembering one.
std::string loadViewName();
void storeViewName(const std::string& name);
