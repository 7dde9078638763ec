// frame/run_state.h - RunState: the one record of the run, in records each floor owns.
//
// Every part of the program works on `state`; nothing else is shared between them. Each
// record says who writes it; the others only read it (ARCHITECTURE.md has the map).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/table_data.h"
#include "platform/text_line_reader.h"
#include "platform/text_stream.h"

enum RunMode : std::int16_t { ModeEdit = 0, ModeNotation = 1, ModeReverse = 2, ModeBraillePass = 3 };

constexpr int WorkLineSize = 1024;    // a text or BASE line read, typed or translated: at most 1023 bytes
constexpr int TableLineSize = 512;    // a table or settings line read: at most 511 bytes
constexpr int RenderLineSize = 1024;  // rendered text holds at most 1023 bytes
constexpr int NameSize = 256;         // file names and paths; name reads take at most 255 bytes

// Where every `stride`-th complete line of the open BASE file ends, so that counting a
// position reads only the lines after the last such place; rebuilt from the first byte
// the stream has changed. Its size stays bounded: past a limit the stride doubles.
struct LineIndex {
  unsigned long openSerial = 0;  // the open of brailleFile this describes; 0 none
  std::vector<long> checkpoints; // offset just after line stride, 2 * stride, ...
  long firstStride = 64;         // the stride a new index starts with
  long stride = 64;              // complete lines between two checkpoints
  long scannedTo = -1;           // where the scan met the end of the file
};

// What the translation of a "/N" or "/B" run could not turn into cells, for the summary
// at its end: characters and dot groups that no table holds, and lines cut at 1023 bytes.
struct DropReport {
  static constexpr int Examples = 8;      // distinct dropped items kept to show
  static constexpr int ExampleSize = 12;  // one item as shown: a character or "(dots)"
  bool recording = false;      // on while a conversion translates, and for each editor input line
  long inputLine = 0;          // 1-based input line being converted
  long dropped = 0;            // characters and dot groups dropped
  long firstDropLine = 0;      // input line of the first of them, 0 none
  int exampleCount = 0;        // items in examples
  char examples[Examples][ExampleSize] = {};  // the first distinct ones, Shift-JIS, NUL-terminated
  long cutLines = 0;           // input lines of which a table pass cut text at 1023 bytes
  long firstCutLine = 0;       // the first of them, 0 none
  long lastCutLine = 0;        // the last of them, so that a line is counted once
  TextLineLoss encodingLoss;   // a UTF-8 input: characters Shift-JIS lacks, invalid sequences
  long firstEncodingLossLine = 0;  // the input line of the first of them, 0 none
};

// On the dot view the editor holds back the echo of the braille line being typed until
// the line ends, so that the patterns of its cells can go before it on a line of their own.
struct HeldEcho {
  std::string codes;  // the code characters written, one byte each
  std::string text;   // their display texts, as they would have been printed
};

// Six-key entry: what the terminal was found to offer, asked once, and keys typed ahead.
struct SixKeyTerminal {
  bool asked = false;     // the keyboard protocol has been asked about
  bool releases = false;  // the terminal reports key releases: chords end when their keys are up
  std::string keysAhead;  // bytes read behind the key that ended the last line
};

// The cells of the open braille line as the last cell writer of a conversion left it, so
// that the next writer can wrap the line at its last blank without reading it back.
struct OpenLine {
  static constexpr int MaxCells = 99;  // the header holds cells per line in two digits
  unsigned long openSerial = 0;  // the open of brailleFile it belongs to; 0 none
  long end = -1;                 // the stream position just behind its cells
  int count = 0;                 // cells on the line
  char cells[MaxCells] = {};
};

// The settings of the run, read once at start-up and only read after it: written by the
// start-up of each program (app/startup, and services/settings for the keys of CONFIG.DAT;
// the tools' own start-up), the layout code also by the tools as they create a BASE file.
struct RunSettings {
  std::int16_t runMode = ModeEdit;    // ModeEdit, ModeNotation, ModeReverse or ModeBraillePass
  std::int16_t convertPageLine = 0;   // CONFIG.DAT "-q=": /N, /B write a page line on line 0 of every page
  std::int16_t dropPageLines = 0;     // /R with P: leave line 0 of every page, the page line, out of the text
  std::int16_t appendOutput = 0;      // /N, /B with A: append to an output file that exists
  std::int16_t layoutCode = 0;        // layout for a BASE file this run creates, cells * 100 + lines; 0 none
  std::int16_t dotView = 0;           // CONFIG.DAT "-u=": show cells as braille patterns on a UTF-8 console
  std::int16_t textUtf8 = 0;          // text files written as UTF-8: /R with U, V under TACTIKO_TEXT=utf8
  std::int16_t sixKeyEntry = 0;       // CONFIG.DAT "-s=": on a terminal, input mode takes six-key chords
  std::int16_t chordWindow = 120;     // CONFIG.DAT "-c=": ms after a chord's first key in which its keys count
  std::int16_t wordWrap = 0;          // CONFIG.DAT "-w=": a full line goes on behind its last blank, words kept whole
  std::int16_t numberPageLines = 0;   // CONFIG.DAT "-n=": page lines carry the page number at their right end
};

// Where the next cell of the open BASE file goes, in the layout it is counted in. Written
// by pagefile/ (the cell writer, handed back through pagefile/page_place; positionFromOffset;
// the header reads, the layout) and by editor/ (its commands, browse mode, saves and G
// move the place, "$25" changes the layout); the start-up takes the layout of a new file
// from CONFIG.DAT "-k=" and "-g=" (services/settings).
struct PagePlace {
  std::int32_t page = 0;              // page of the next cell, 0-based
  std::int32_t line = 0;              // line of the next cell within its page, 0-based
  std::int32_t cell = 0;              // cells already on the current line
  std::int16_t cellsPerLine = 32;     // layout: cells per line
  std::int16_t linesPerPage = 22;     // layout: lines per page, the page line included
  bool begunByWrap = false;           // the current line was begun by a word wrap: a blank may not open it
  // page and line are not the stream's place (a browse command moved the stream, and V, B
  // or G counted pages in them): cells typed next take their place from the stream first
  // (editor/ browse mode sets it; positionFromOffset clears it)
  bool countedElsewhere = false;
};

// The editor's modes and what it holds between two console lines; written by editor/, the
// first mode by the start-up (app/startup) and "-p=" by services/settings.
struct EditorState {
  std::int16_t pageLine = 0;          // CONFIG.DAT "-p=", "$21"/"$22": non-zero reserves line 0 of each page for the page line
  std::int16_t inputMode = 0;         // 1 input mode (typed cells are written), 0 browse mode
  HeldEcho heldEcho;                  // dot view: the echo of the line being typed, not yet shown
  SixKeyTerminal sixKey;              // six-key entry: the terminal's answer and keys typed ahead
  long storedLength = -1;             // editor/input_loop: the file's length when the loop last waited with
                                      // every write stored, or where typing inside the file met its end
                                      // since; -1 before. A failed write is cut back to it
};

// The modes of the line being rendered (tables/render writes them; every line starts from
// fresh modes) and its text.
struct RenderState {
  std::int16_t numberMode = 0;        // A to J show as full-width digits
  std::int16_t letterMode = 0;        // A to Z show as full-width capitals
  std::int16_t capitalWord = 0;       // in letter mode: capital signs just seen (1, 2), 3 once a
                                      // letter of a word in capitals has shown
  std::int16_t quotedLetters = 0;     // letter mode begun by a foreign quotation (8), which
                                      // a blank inside it does not end
  char text[RenderLineSize] = {};     // the display text of the line being rendered
};

// What a conversion counts and carries from one input line to the next; written by
// convert/ (tables/drop_record counts the drops, the cell writer hands the open line on;
// the start-up sets the pass-through count of "/B").
struct ConversionState {
  std::int16_t passThroughCount = 0;  // /N, /B: input lines still to copy unchanged
  DropReport dropReport;              // what the translation lost; also each editor input line's
  OpenLine openLine;                  // the open line the conversion's cell writer handed on
};

// How the run has gone so far, for its end.
struct RunOutcome {
  bool writeFailed = false;           // a write of the run failed (reported): it ends with status 1;
                                      // set by whoever writes (convert/, editor/, the tools)
  bool stateWriteReported = false;    // frame/help: a state file that could not be written was reported once
  long brfFindings = 0;               // the tools' findings (services/tool_report) in the current file;
                                      // past a limit only counted
};

struct RunState {
  RunSettings settings;
  PagePlace place;
  EditorState editor;
  RenderState render;
  ConversionState conversion;
  RunOutcome outcome;

  // The open files (platform/text_stream), each opened and closed by the floor named.
  TextStream brailleFile;    // the BASE file edited, written or read (app/, convert/, editor/, the tools)
  TextStream textFile;       // the second file of an operation: text in or out, or a new BASE file
  TextStream commandFile;    // COMMAND.DAT, whole run (app/ opens it)
  TextStream cellTableFile;  // TENJI.DAT, whole run (app/ or the tool's start-up opens it)
  TextStream han2numFile;    // HAN2NUM.DAT, whole run
  TextStream zen2numFile;    // ZEN2NUM.DAT, whole run
  TextStream zen2zenFile;    // ZEN2ZEN.DAT, whole run
  TextStream tmpFile;        // the new BASE file while G writes it beside the old one (editor/page_lines)

  // The tables as parsed (tables/table_reader writes them), and the line index (pagefile/position).
  CellTable cellTable;  // TENJI.DAT as parsed when it was opened
  KeyTable han2num;     // HAN2NUM.DAT as parsed
  KeyTable zen2num;     // ZEN2NUM.DAT as parsed
  KeyTable zen2zen;     // ZEN2ZEN.DAT as parsed
  LineIndex lineIndex;  // line ends of brailleFile, for positionFromOffset

  // Names and paths: set at start-up (app/, the tools), the file names also by the editor's saves.
  char programDir[NameSize] = {};        // the data directory with its trailing "/"
  char brailleFileName[NameSize] = {};   // the BASE file's name
  char textFileName[NameSize] = {};      // the text file's name, or a name typed for a save
  char configPath[NameSize] = {};        // programDir + "CONFIG.DAT"
  char commandPath[NameSize] = {};       // programDir + "COMMAND.DAT"
  char cellTablePath[NameSize] = {};     // programDir + "TENJI.DAT"
  char han2numPath[NameSize] = {};       // programDir + "HAN2NUM.DAT"
  char zen2numPath[NameSize] = {};       // programDir + "ZEN2NUM.DAT"
  char zen2zenPath[NameSize] = {};       // programDir + "ZEN2ZEN.DAT"
  char stateDir[NameSize] = {};          // where LOG.DAT goes: programDir in a build tree or portable copy, else the user's
  char userConfigPath[NameSize] = {};    // the user's CONFIG.DAT, read after the shipped one; "" for none
  char logPath[NameSize] = {};           // stateDir + "LOG.DAT"
};

extern RunState state;

// Closes every stream and puts every field back to its initial value (tests start here).
void resetRunState();
