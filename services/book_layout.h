// services/book_layout.h - the braille book's layout rules: headings, paragraphs, page lines,
// contents, volumes and the title page, on lines of cell codes.
#pragma once

#include <string>
#include <vector>

enum class BlockKind { Heading, Paragraph, PrintPage };

// One piece of the book as its reader gives it: a heading or paragraph as one run of cell
// codes (no indentation), or the place where a print page begins.
struct BookBlock {
  BlockKind kind = BlockKind::Paragraph;
  int level = 0;          // heading level 1 to 3
  std::string cells{};    // cell codes of the whole heading or paragraph
  long printPage = 0;     // PrintPage: the print page that begins here
  long sourceLine = 0;    // the input line, for messages and the record
  std::string print{};    // the input line's print text, for the record
  bool continues = false; // a paragraph that began in an earlier volume: no indent of its own
};

// What a line of the laid-out book is; kept in the proofreading record so that a re-layout
// knows the book again.
enum class LineRole {
  PageLine,       // line 0 of a page: running head, print pages, braille page number
  Blank,          // a blank line the layout placed (before a heading, on the title page)
  Heading,        // first line of a heading
  HeadingMore,    // a heading's continuation line
  Paragraph,      // first line of a paragraph
  ParagraphMore,  // a paragraph's continuation line
  Contents,       // a line of the table of contents
  Title,          // the book's title on the title page
  TitleVolume,    // the volume lines of the title page
  Filler,         // the unused rest of a page
};

struct BookLine {
  std::string cells{};
  LineRole role = LineRole::Blank;
  int level = 0;        // Heading, HeadingMore: the heading's level
  long printPage = 0;   // a print page that begins at this line, else 0
  int cutBlanks = 0;    // blanks the wrap dropped behind this line (restored when re-joined)
  int volume = 0;       // PageLine of a volume's first page: the volume number, else 0
  int volumes = 0;      // with volume: how many volumes the book has
  long source = 0;      // the input line it came from, 0 none
  std::string print{};  // the print text of that line, on the first braille line it gave
  int textFrom = 0;     // heading and paragraph lines: the cell where the block's text begins
  int blockCell = 0;    // and which cell of the block's cells stands there
  long block = -1;      // heading and paragraph lines: the block they lay out
};

using BookPage = std::vector<BookLine>;  // every line of the page, page line and filler included

// An entry of the contents: a heading, its level, the volume and page where it stands.
struct ContentsEntry {
  int volume = 0;
  int level = 1;
  std::string cells;
  long page = 0;
};

struct BookOptions {
  int cells = 32;
  int lines = 22;
  bool pageLines = true;     // line 0 of every page is the page line
  bool contents = false;     // a table of contents before the text of each volume
  int volumePages = 0;       // at most this many pages a volume; 0 makes one volume
  std::string title;         // cell codes of the title; empty: no title page
  int volume = 0;            // with volumePages 0: this is volume `volume` of `volumes`
  int volumes = 0;
  std::vector<ContentsEntry> otherVolumes;  // contents entries of the book's other volumes
  std::string passedHead;    // the running head a volume begins under, before its first level-1 heading
};

struct BookResult {
  std::vector<std::vector<BookPage>> volumes;
  std::vector<std::string> problems;  // what was mended, with its input line
  int volumePages = 0;                // the page limit used (raised when too small)
};

// Heading indentation in blank cells by level (1 the largest).
int headingIndent(int level);

// Lays the blocks out as pages of options.cells cells and options.lines lines.
BookResult layOutBook(const std::vector<BookBlock>& blocks, const BookOptions& options);

// True when the cells are a page line as the book layout writes it: the braille page number
// at the end, behind a blank (with the print pages before it, one blank between), and at
// the start a running head three blanks at least before them, or the volume alone.
bool isBookPageLine(const std::string& cells);

// The entries of contents lines as the layout writes them (its heading line and the 第N巻
// marks known, an entry's lines joined with one blank).
std::vector<ContentsEntry> readContents(const std::vector<std::string>& lines);

// The braille number "#" and digit cells of a positive number.
std::string numberCells(long number);

// The blocks of a laid-out volume read back from its lines and their roles: text lines
// joined again (with the blanks the wrap dropped), page lines, blanks, filler and contents
// left out. title receives the title's cells; contents is set when the volume had contents.
// places, when given, receives for each line the block it went into (-1 none) and the cell
// of the block's run that stands before the line's first cell (so that cell c of the line,
// from 1, is cell offset + c of the run).
struct RunPlace {
  long block = -1;
  int offset = 0;
  int start = 0;  // the run cell (from 0) where the line's text begins
};
std::vector<BookBlock> readBookBlocks(const std::vector<BookLine>& lines, std::string& title, bool& contents,
                                      int& volume, int& volumes, std::vector<RunPlace>* places = nullptr);

// The running head the text of laid-out lines begins under: the one its page lines show
// before its first level-1 heading, "" when none does.
std::string passedRunningHead(const std::vector<BookLine>& lines);
