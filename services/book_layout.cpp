// services/book_layout.cpp - the braille book's layout rules on lines of cell codes.
#include "services/book_layout.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char Blank = ' ';
constexpr char LeaderCell = '1';   // 点線: dot 2
constexpr int ParagraphIndent = 2;
constexpr int HeadGap = 3;         // blanks at least between the running head and the numbers
constexpr int LeaderMin = 2;
constexpr char RangeMark[] = "--";        // 波線 between the first and last print page
constexpr char VolumeWord[] = "\"OB";     // ダイ
constexpr char VolumeTail[] = "*0";       // カン
constexpr char AllWord[] = "\"]0";        // ゼン
constexpr char ContentsWord[] = ")%\"\\"; // モクジ
constexpr char Parenthesis = '7';         // 第1カッコ, the same cell opens and closes

// The start of the number ("#" and digit cells) that ends cells[0, end), npos when none.
std::size_t numberBefore(const std::string& cells, std::size_t end) {
  std::size_t at = end;
  while (at > 0 && cells[at - 1] >= 'A' && cells[at - 1] <= 'J') --at;
  return at < end && at > 0 && cells[at - 1] == '#' ? at - 1 : std::string::npos;
}

long readDigits(const std::string& cells, std::size_t at) {
  long number = 0;
  for (; at < cells.size() && cells[at] >= 'A' && cells[at] <= 'J'; ++at) number = number * 10 + (cells[at] - 'A' + 1) % 10;
  return number;
}

bool isVolumeMark(const std::string& cells) {
  const std::string head = VolumeWord;
  const std::size_t number = head.size();
  if (cells.compare(0, head.size(), head) != 0 || number >= cells.size() || cells[number] != '#') return false;
  std::size_t at = number + 1;
  while (at < cells.size() && cells[at] >= 'A' && cells[at] <= 'J') ++at;
  return at > number + 1 && cells.substr(at) == VolumeTail;
}

struct Wrapped {
  std::string cells;
  int cut = 0;            // blanks dropped behind the line
  std::size_t from = 0;   // where the line begins in the text
};

std::string trimmed(const std::string& cells) {
  const std::size_t first = cells.find_first_not_of(Blank);
  if (first == std::string::npos) return "";
  return cells.substr(first, cells.find_last_not_of(Blank) - first + 1);
}

// Lines of at most width cells, cut behind the last blank that fits; a word longer than a
// line is cut where it stands. The blanks at a cut are dropped and counted.
std::vector<Wrapped> wrapWords(const std::string& text, int width) {
  std::vector<Wrapped> out;
  const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
  std::size_t at = 0, lead = 0;
  while (lead < text.size() && text[lead] == Blank) ++lead;  // a text's own leading blanks stay
  while (text.size() - at > w) {
    std::size_t cut = std::string::npos;
    for (std::size_t i = at + w; i > std::max(at, lead); --i) {
      if (text[i] == Blank) {
        cut = i;
        break;
      }
    }
    std::size_t end = at + w, next = end;
    if (cut != std::string::npos) {
      end = cut;
      while (end > at && text[end - 1] == Blank) --end;
      next = cut;
      while (next < text.size() && text[next] == Blank) ++next;
      if (end == at) end = next = at + w;
    }
    out.push_back({text.substr(at, end - at), static_cast<int>(next - end), at});
    at = next;
    lead = 0;
  }
  if (at < text.size() || out.empty()) out.push_back({text.substr(at), 0, at});
  return out;
}

struct Piece {
  BookLine line;
  std::size_t block = 0;
};

struct PlacedLine {
  BookLine line;
  long piece = -1;  // -1: a blank line the layout placed
};

struct TextPage {
  std::vector<PlacedLine> lines;
  std::size_t first = 0;  // the first piece that goes on the page
};

struct Book {
  const std::vector<BookBlock>& blocks;
  const BookOptions& options;
  int bodyLines = 1;
  std::vector<Piece> pieces;
  std::vector<long> printInForce;  // by piece: the print page its line is on
  std::vector<long> passedHead;    // by piece: block of the last level-1 heading before it, -1 none
  std::vector<std::string>& problems;
};

std::string problemAt(long line, const std::string& text) { return "line " + std::to_string(line) + ": " + text; }

void addHeading(Book& book, const BookBlock& block, std::size_t index, long& print) {
  int indent = headingIndent(block.level);
  if (book.options.cells - indent < 4) indent = 0;  // a layout too narrow for the indentation
  std::vector<Wrapped> lines = wrapWords(block.cells, book.options.cells - indent);
  const std::size_t most = static_cast<std::size_t>(std::max(book.bodyLines - 1, 1));
  if (lines.size() > most) {
    book.problems.push_back(problemAt(block.sourceLine, "the heading is longer than a page; cut to " +
                                                            std::to_string(most) + " lines"));
    lines.resize(most);
    lines.back().cut = 0;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    BookLine line{std::string(static_cast<std::size_t>(indent), Blank) + lines[i].cells,
                  i == 0 ? LineRole::Heading : LineRole::HeadingMore, block.level, i == 0 ? print : 0, lines[i].cut};
    line.source = block.sourceLine;
    if (i == 0) line.print = block.print;
    line.textFrom = indent;
    line.blockCell = static_cast<int>(lines[i].from);
    line.block = static_cast<long>(index);
    book.pieces.push_back({line, index});
  }
  print = 0;
}

void addParagraph(Book& book, const BookBlock& block, std::size_t index, long& print) {
  const int indent = block.continues ? 0 : ParagraphIndent;
  const std::vector<Wrapped> lines =
      wrapWords(std::string(static_cast<std::size_t>(indent), Blank) + block.cells, book.options.cells);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool first = i == 0 && !block.continues;
    BookLine line{lines[i].cells, first ? LineRole::Paragraph : LineRole::ParagraphMore, 0, i == 0 ? print : 0,
                  lines[i].cut};
    line.source = block.sourceLine;
    if (i == 0) line.print = block.print;
    line.textFrom = i == 0 ? indent : 0;
    line.blockCell = i == 0 ? 0 : static_cast<int>(lines[i].from) - indent;
    line.block = static_cast<long>(index);
    book.pieces.push_back({line, index});
  }
  print = 0;
}

void makePieces(Book& book) {
  long print = 0;
  for (std::size_t i = 0; i < book.blocks.size(); ++i) {
    const BookBlock& block = book.blocks[i];
    if (block.kind == BlockKind::PrintPage) print = block.printPage;
    else if (block.kind == BlockKind::Heading) addHeading(book, block, i, print);
    else addParagraph(book, block, i, print);
  }
  long inForce = 0, head = -1;
  for (const Piece& piece : book.pieces) {
    if (piece.line.printPage > 0) inForce = piece.line.printPage;
    book.printInForce.push_back(inForce);
    book.passedHead.push_back(head);
    if (piece.line.role == LineRole::Heading && piece.line.level == 1) head = static_cast<long>(piece.block);
  }
}

bool isHeadingPiece(const Piece& piece) {
  return piece.line.role == LineRole::Heading || piece.line.role == LineRole::HeadingMore;
}

// Lines the run of headings from piece at takes, with the blank line before it unless it
// opens a page; a heading right behind a heading follows it without one.
int headingRunLines(const Book& book, std::size_t at, bool atTop) {
  int lines = atTop ? 0 : 1;
  for (std::size_t i = at; i < book.pieces.size() && isHeadingPiece(book.pieces[i]); ++i) ++lines;
  return lines;
}

// The text from piece from on, page after page. A heading (with the headings right behind
// it) goes to the next page unless the line after it fits on its page.
std::vector<TextPage> paginate(const Book& book, std::size_t from) {
  std::vector<TextPage> pages;
  TextPage page{{}, from};
  const std::size_t room = static_cast<std::size_t>(book.bodyLines);
  for (std::size_t i = from; i < book.pieces.size(); ++i) {
    const Piece& piece = book.pieces[i];
    const bool afterHeading = i > from && isHeadingPiece(book.pieces[i - 1]) && !page.lines.empty();
    if (piece.line.role == LineRole::Heading && !page.lines.empty()) {
      const std::size_t need = static_cast<std::size_t>(headingRunLines(book, i, afterHeading)) + 1;
      if (page.lines.size() + need > room) {
        pages.push_back(page);
        page = {{}, i};
      } else if (!afterHeading) {
        page.lines.push_back({BookLine{}, -1});
      }
    }
    if (page.lines.size() >= room) {
      pages.push_back(page);
      page = {{}, i};
    }
    page.lines.push_back({piece.line, static_cast<long>(i)});
  }
  if (!page.lines.empty() || pages.empty()) pages.push_back(page);
  return pages;
}

// The page's lines before piece at, without the blank line that stood before it.
TextPage cutBefore(const TextPage& page, std::size_t at) {
  TextPage kept{{}, page.first};
  for (const PlacedLine& line : page.lines) {
    if (line.piece >= static_cast<long>(at)) break;
    kept.lines.push_back(line);
  }
  while (!kept.lines.empty() && kept.lines.back().piece < 0) kept.lines.pop_back();
  return kept;
}

// The first heading of the run that holds the last heading on pages [low, high), if it
// lies behind piece from.
long lastHeadingIn(const Book& book, const std::vector<TextPage>& pages, std::size_t low, std::size_t high,
                   std::size_t from, std::size_t& pageOf) {
  for (std::size_t k = high; k-- > low;) {
    for (auto it = pages[k].lines.rbegin(); it != pages[k].lines.rend(); ++it) {
      if (it->piece < 0 || it->line.role != LineRole::Heading) continue;
      std::size_t at = static_cast<std::size_t>(it->piece);
      while (at > from && isHeadingPiece(book.pieces[at - 1])) --at;
      if (at <= from) continue;
      pageOf = k;
      while (pageOf > low && pages[pageOf].first > at) --pageOf;
      return static_cast<long>(at);
    }
  }
  return -1;
}

// Volumes of at most capacity text pages (0: one volume); a split falls before the last
// heading in the volume's last quarter pages, else at the page boundary.
std::vector<std::vector<TextPage>> splitVolumes(const Book& book, int capacity, int quarter) {
  std::vector<std::vector<TextPage>> volumes;
  std::size_t from = 0;
  for (;;) {
    std::vector<TextPage> pages = paginate(book, from);
    const std::size_t cap = static_cast<std::size_t>(capacity);
    if (capacity <= 0 || pages.size() <= cap) {
      volumes.push_back(pages);
      return volumes;
    }
    const std::size_t low = cap > static_cast<std::size_t>(quarter) ? cap - static_cast<std::size_t>(quarter) : 0;
    std::size_t pageOf = 0;
    const long heading = lastHeadingIn(book, pages, low, cap, from, pageOf);
    if (heading >= 0) {
      std::vector<TextPage> volume(pages.begin(), pages.begin() + static_cast<long>(pageOf));
      TextPage last = cutBefore(pages[pageOf], static_cast<std::size_t>(heading));
      if (!last.lines.empty()) volume.push_back(last);
      volumes.push_back(volume);
      from = static_cast<std::size_t>(heading);
    } else {
      volumes.emplace_back(pages.begin(), pages.begin() + static_cast<long>(cap));
      from = pages[cap].first;
    }
  }
}

std::string cutAtWord(const std::string& text, int room) {
  if (room <= 0) return "";
  if (static_cast<int>(text.size()) <= room) return text;
  for (std::size_t i = static_cast<std::size_t>(room); i > 0; --i) {
    if (text[i] != Blank) continue;
    std::size_t end = i;
    while (end > 0 && text[end - 1] == Blank) --end;
    return text.substr(0, end);
  }
  return "";
}

std::string volumeMark(int volume) { return VolumeWord + numberCells(volume) + VolumeTail; }

// The page line: the running head (or the volume) at its start, the print pages and the
// braille page number at its end.
BookLine pageLine(int cells, const std::string& left, long firstPrint, long lastPrint, long number) {
  std::string right = number > 0 ? numberCells(number) : "";
  if (firstPrint > 0) {
    std::string print = numberCells(firstPrint);
    if (lastPrint > firstPrint) print += RangeMark + numberCells(lastPrint);
    const std::string both = right.empty() ? print : print + Blank + right;
    if (static_cast<int>(both.size()) < cells) right = both;
  }
  if (static_cast<int>(right.size()) >= cells) right.clear();  // a number needs a blank before it, as the editor's
  const std::string& shown = right.empty() && !isVolumeMark(left) ? std::string() : left;  // a head goes beside numbers
  std::string line(static_cast<std::size_t>(cells), Blank);
  line.replace(line.size() - right.size(), right.size(), right);
  const std::string head = cutAtWord(shown, cells - static_cast<int>(right.size()) - (right.empty() ? 0 : HeadGap));
  line.replace(0, head.size(), head);
  BookLine out;
  out.cells = line;
  out.role = LineRole::PageLine;
  return out;
}

BookPage finishPage(const Book& book, BookLine head, const std::vector<BookLine>& body) {
  BookPage page;
  if (book.options.pageLines) page.push_back(std::move(head));
  page.insert(page.end(), body.begin(), body.end());
  // Text is wrapped to the line; the marks the layout adds (contents heading, volume, title
  // lines) are cut where a layout is too narrow for them.
  for (BookLine& line : page) {
    if (static_cast<int>(line.cells.size()) > book.options.cells) line.cells.resize(static_cast<std::size_t>(book.options.cells));
  }
  while (static_cast<int>(page.size()) < book.options.lines) {
    BookLine filler;
    filler.cells = "  ";
    filler.role = LineRole::Filler;
    page.push_back(filler);
  }
  return page;
}

std::string centred(const std::string& cells, int width) {
  const int pad = std::max(0, (width - static_cast<int>(cells.size())) / 2);
  return std::string(static_cast<std::size_t>(pad), Blank) + cells;
}

std::vector<BookLine> titleLines(const Book& book, int volume, int volumes) {
  std::vector<BookLine> lines;
  const int cells = book.options.cells;
  std::vector<BookLine> text;
  for (const Wrapped& w : wrapWords(book.options.title, cells - 4)) {
    text.push_back({centred(w.cells, cells), LineRole::Title, 0, 0, w.cut});
  }
  std::vector<BookLine> volumeText;
  volumeText.push_back({centred(volumeMark(volume), cells), LineRole::TitleVolume});
  volumeText.push_back({centred(Parenthesis + (AllWord + numberCells(volumes) + VolumeTail) + Parenthesis, cells),
                        LineRole::TitleVolume});
  const int used = static_cast<int>(text.size() + volumeText.size()) + 1;
  const int top = std::max(0, (book.bodyLines - used) / 3);
  lines.resize(static_cast<std::size_t>(top));
  lines.insert(lines.end(), text.begin(), text.end());
  lines.push_back(BookLine{});
  lines.insert(lines.end(), volumeText.begin(), volumeText.end());
  if (static_cast<int>(lines.size()) > book.bodyLines) lines.resize(static_cast<std::size_t>(book.bodyLines));
  return lines;
}

struct Entry {
  std::size_t block;
  int volume;
  long page;
};

void addEntry(const Book& book, const ContentsEntry& entry, std::vector<BookLine>& lines) {
  const int cells = book.options.cells;
  int indent = 2 * entry.level;
  const std::string number = numberCells(entry.page);
  const int reserve = 2 + LeaderMin + static_cast<int>(number.size());
  if (cells - indent < reserve + 2) indent = 0;
  const int width = cells - indent;
  std::vector<Wrapped> pieces = wrapWords(entry.cells, width);
  if (static_cast<int>(pieces.back().cells.size()) + reserve > width) {
    const Wrapped last = pieces.back();
    pieces.pop_back();
    if (!pieces.empty()) pieces.back().cut = last.cut;
    for (const Wrapped& w : wrapWords(last.cells, std::max(1, width - reserve))) pieces.push_back(w);
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::string line = std::string(static_cast<std::size_t>(indent), Blank) + pieces[i].cells;
    if (i + 1 == pieces.size()) {
      const int leaders = cells - static_cast<int>(line.size() + number.size()) - 2;
      line += Blank + std::string(static_cast<std::size_t>(std::max(leaders, 0)), LeaderCell) + Blank + number;
      if (static_cast<int>(line.size()) > cells) line.resize(static_cast<std::size_t>(cells));
    }
    lines.push_back({line, LineRole::Contents});
  }
}

// The contents of the whole book: this book's headings where they stand, and the entries
// of the other volumes as they were, in the order of the volumes.
std::vector<BookLine> contentsLines(const Book& book, const std::vector<Entry>& own, bool markVolumes) {
  std::vector<ContentsEntry> entries = book.options.otherVolumes;
  for (const Entry& entry : own) {
    const BookBlock& block = book.blocks[entry.block];
    entries.push_back({book.options.volume > 0 ? book.options.volume : entry.volume, block.level, block.cells, entry.page});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const ContentsEntry& a, const ContentsEntry& b) { return a.volume < b.volume; });
  markVolumes = markVolumes || !book.options.otherVolumes.empty();
  std::vector<BookLine> lines;
  lines.push_back({std::string(static_cast<std::size_t>(headingIndent(1)), Blank) + ContentsWord, LineRole::Contents});
  int volume = 0;
  for (const ContentsEntry& entry : entries) {
    if (markVolumes && entry.volume != volume) {
      volume = entry.volume;
      lines.push_back({volumeMark(volume), LineRole::Contents});
    }
    addEntry(book, entry, lines);
  }
  return lines;
}

int pagesFor(std::size_t lines, int bodyLines) {
  return static_cast<int>((lines + static_cast<std::size_t>(bodyLines) - 1) / static_cast<std::size_t>(bodyLines));
}

std::vector<Entry> headingPages(const std::vector<std::vector<TextPage>>& volumes, int front, const Book& book) {
  std::vector<Entry> entries;
  for (std::size_t v = 0; v < volumes.size(); ++v) {
    for (std::size_t k = 0; k < volumes[v].size(); ++k) {
      for (const PlacedLine& line : volumes[v][k].lines) {
        if (line.piece >= 0 && line.line.role == LineRole::Heading) {
          entries.push_back({book.pieces[static_cast<std::size_t>(line.piece)].block, static_cast<int>(v) + 1,
                             front + static_cast<long>(k) + 1});
        }
      }
    }
  }
  return entries;
}

BookPage textPage(const Book& book, const TextPage& page, long number, const std::string& mark) {
  std::vector<BookLine> body;
  long firstPiece = -1, first = 0, last = 0;
  for (const PlacedLine& line : page.lines) {
    body.push_back(line.line);
    if (line.piece < 0) continue;
    if (firstPiece < 0) firstPiece = line.piece;
    last = book.printInForce[static_cast<std::size_t>(line.piece)];
    if (first == 0) first = last;  // text before the first marker has no print page
  }
  std::string left = mark;
  if (firstPiece >= 0) {
    const long head = book.passedHead[static_cast<std::size_t>(firstPiece)];
    if (left.empty() && head >= 0) left = book.blocks[static_cast<std::size_t>(head)].cells;
    if (left.empty() && head < 0) left = book.options.passedHead;
  }
  return finishPage(book, pageLine(book.options.cells, left, first, last, number), body);
}

}  // namespace


bool isBookPageLine(const std::string& cells) {
  const std::size_t last = cells.find_last_not_of(Blank);
  if (last == std::string::npos) return !cells.empty();
  std::size_t end = last + 1, rightStart = end;
  const std::size_t number = numberBefore(cells, end);
  if (number != std::string::npos && end == cells.size() && number > 0 && cells[number - 1] == Blank) {
    rightStart = number;
    std::size_t print = number - 1;  // the blank before the braille number
    std::size_t first = numberBefore(cells, print);
    if (first != std::string::npos && first >= 2 && cells.compare(first - 2, 2, RangeMark) == 0) {
      first = numberBefore(cells, first - 2);
    }
    if (first != std::string::npos && (first == 0 || cells[first - 1] == Blank)) rightStart = first;
  }
  std::size_t headEnd = rightStart;
  while (headEnd > 0 && cells[headEnd - 1] == Blank) --headEnd;
  if (headEnd == 0) return rightStart < end || end < cells.size();  // blanks, then the numbers
  const std::string head = cells.substr(0, headEnd);
  if (rightStart == end) return end == headEnd && isVolumeMark(head);
  return rightStart - headEnd >= HeadGap;
}

std::vector<ContentsEntry> readContents(const std::vector<std::string>& lines) {
  std::vector<ContentsEntry> entries;
  int volume = 0;
  ContentsEntry entry;
  for (const std::string& line : lines) {
    const std::string text = trimmed(line);
    if (text.empty() || text == ContentsWord) continue;
    if (isVolumeMark(text)) {
      volume = static_cast<int>(readDigits(text, std::strlen(VolumeWord) + 1));
      continue;
    }
    if (entry.cells.empty()) {
      entry.volume = volume;
      entry.level = std::clamp(static_cast<int>(line.find_first_not_of(Blank)) / 2, 1, 3);
    }
    const std::size_t number = numberBefore(text, text.size());
    const std::size_t leader = text.rfind(std::string(" ") + LeaderCell);
    const bool last = number != std::string::npos && leader != std::string::npos && leader < number;
    const std::string part = last ? trimmed(text.substr(0, leader)) : text;
    entry.cells += (entry.cells.empty() || part.empty() ? "" : " ") + part;
    if (!last) continue;
    entry.page = readDigits(text, number + 1);
    entries.push_back(entry);
    entry = ContentsEntry{};
  }
  return entries;
}

std::string passedRunningHead(const std::vector<BookLine>& lines) {
  const std::string gap(HeadGap, Blank);
  const BookLine* pageLine = nullptr;
  for (const BookLine& line : lines) {
    if (line.role == LineRole::PageLine) pageLine = &line;
    const bool text = line.role == LineRole::Heading || line.role == LineRole::HeadingMore ||
                      line.role == LineRole::Paragraph || line.role == LineRole::ParagraphMore;
    if (!text) continue;
    if (pageLine != nullptr) {  // the page line of a page of text, once
      const std::string& cells = pageLine->cells;
      const std::size_t end = cells.find(gap);
      const std::string head = end == std::string::npos ? "" : cells.substr(0, end);
      pageLine = nullptr;
      if (!head.empty() && head[0] != Blank && !isVolumeMark(head)) return head;
    }
    if (line.role == LineRole::Heading && line.level == 1) return "";
  }
  return "";
}

int headingIndent(int level) { return level <= 1 ? 8 : level == 2 ? 6 : 4; }

std::string numberCells(long number) {
  std::string digits;
  for (; number > 0; number /= 10) digits.insert(digits.begin(), "JABCDEFGHI"[number % 10]);
  return "#" + digits;
}

BookResult layOutBook(const std::vector<BookBlock>& blocks, const BookOptions& options) {
  BookResult result;
  // A heading's own leading blanks would pass for indentation: its level alone sets that.
  std::vector<BookBlock> trimmedBlocks = blocks;
  for (BookBlock& block : trimmedBlocks) {
    if (block.kind == BlockKind::Heading) block.cells.erase(0, std::min(block.cells.size(), block.cells.find_first_not_of(Blank)));
  }
  Book book{trimmedBlocks, options, std::max(1, options.lines - (options.pageLines ? 1 : 0)), {}, {}, {}, result.problems};
  makePieces(book);
  const int titlePages = options.title.empty() ? 0 : 1;
  int contentsPages = options.contents ? 1 : 0;
  int limit = options.volumePages;
  std::vector<std::vector<TextPage>> volumes;
  std::vector<BookLine> contents;
  for (;;) {
    const int front = titlePages + contentsPages;
    if (limit > 0 && limit < front + 1) limit = front + 1;
    volumes = splitVolumes(book, limit > 0 ? limit - front : 0, limit > 0 ? std::max(1, limit / 4) : 0);
    if (!options.contents) break;
    contents = contentsLines(book, headingPages(volumes, front, book), volumes.size() > 1);
    const int needed = pagesFor(contents.size(), book.bodyLines);
    if (needed <= contentsPages) break;
    contentsPages = needed;  // the numbers move on: lay out again with the larger front
  }
  if (limit != options.volumePages) {
    result.problems.push_back("--volume-pages " + std::to_string(options.volumePages) +
                              " leaves no page for the text after the title and contents pages; volumes of " +
                              std::to_string(limit) + " pages made");
  }
  result.volumePages = limit;
  const int count = static_cast<int>(volumes.size());
  const bool marked = options.volumePages > 0 || options.volume > 0;
  for (int v = 0; v < count; ++v) {
    const int number = options.volume > 0 ? options.volume : v + 1;
    const int total = options.volume > 0 ? options.volumes : count;
    std::vector<BookPage> pages;
    std::string mark = marked ? volumeMark(number) : "";
    auto markFirst = [&](BookPage& page) {
      if (!marked || pages.size() != 0 || page.empty() || page[0].role != LineRole::PageLine) return;
      page[0].volume = number;
      page[0].volumes = total;
    };
    if (titlePages > 0) {
      BookPage page = finishPage(book, pageLine(options.cells, mark, 0, 0, 0), titleLines(book, number, total));
      markFirst(page);
      pages.push_back(page);
      mark.clear();
    }
    for (int k = 0; k < contentsPages; ++k) {
      const std::size_t at = static_cast<std::size_t>(k * book.bodyLines);
      std::vector<BookLine> body;
      for (std::size_t i = at; i < contents.size() && i < at + static_cast<std::size_t>(book.bodyLines); ++i) {
        body.push_back(contents[i]);
      }
      BookPage page = finishPage(book, pageLine(options.cells, mark, 0, 0, static_cast<long>(pages.size()) + 1), body);
      markFirst(page);
      pages.push_back(page);
      mark.clear();
    }
    for (const TextPage& text : volumes[static_cast<std::size_t>(v)]) {
      BookPage page = textPage(book, text, static_cast<long>(pages.size()) + 1, mark);
      markFirst(page);
      pages.push_back(page);
      mark.clear();
    }
    result.volumes.push_back(pages);
  }
  return result;
}

namespace {

std::string stripIndent(const std::string& cells, std::size_t most) {
  std::size_t at = 0;
  while (at < most && at < cells.size() && cells[at] == Blank) ++at;
  return cells.substr(at);
}


}  // namespace

std::vector<BookBlock> readBookBlocks(const std::vector<BookLine>& lines, std::string& title, bool& contents,
                                      int& volume, int& volumes, std::vector<RunPlace>* places) {
  std::vector<BookBlock> blocks;
  int cut = 0;  // blanks dropped behind the last text line
  int titleCut = 0;
  if (places != nullptr) places->assign(lines.size(), RunPlace{});
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const BookLine& line = lines[index];
    std::size_t before = blocks.empty() ? 0 : blocks.back().cells.size(), kept = 0;
    switch (line.role) {
      case LineRole::PageLine:
        if (line.volume > 0) {
          volume = line.volume;
          volumes = line.volumes;
        }
        continue;
      case LineRole::Contents: contents = true; continue;
      case LineRole::Title:
        if (!title.empty()) title += std::string(static_cast<std::size_t>(std::max(titleCut, 1)), Blank);
        title += trimmed(line.cells);
        titleCut = line.cutBlanks;
        continue;
      case LineRole::Heading:
      case LineRole::Paragraph: {
        if (line.printPage > 0) blocks.push_back({BlockKind::PrintPage, 0, "", line.printPage, 0, ""});
        const bool heading = line.role == LineRole::Heading;
        const std::size_t indent = heading ? static_cast<std::size_t>(headingIndent(line.level)) : ParagraphIndent;
        blocks.push_back({heading ? BlockKind::Heading : BlockKind::Paragraph, line.level,
                          stripIndent(line.cells, indent), 0, line.source, line.print});
        before = 0;
        kept = blocks.back().cells.size();
        break;
      }
      case LineRole::HeadingMore:
      case LineRole::ParagraphMore:
        if (blocks.empty()) {  // a volume that begins inside a paragraph
          blocks.push_back({BlockKind::Paragraph, 0, line.cells, 0, line.source, line.print, true});
          before = 0;
          kept = line.cells.size();
          break;
        }
        blocks.back().cells += std::string(static_cast<std::size_t>(cut), Blank);
        before = blocks.back().cells.size();
        blocks.back().cells += line.role == LineRole::HeadingMore
                                   ? stripIndent(line.cells, static_cast<std::size_t>(headingIndent(line.level)))
                                   : line.cells;
        kept = blocks.back().cells.size() - before;
        break;
      default: continue;
    }
    if (places != nullptr) {
      (*places)[index] = {static_cast<long>(blocks.size()) - 1,
                          static_cast<int>(before) - static_cast<int>(line.cells.size() - kept), static_cast<int>(before)};
    }
    cut = line.cutBlanks;
  }
  return blocks;
}
