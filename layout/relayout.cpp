// layout/relayout.cpp - reading the text lines and page breaks of a BASE file, writing them at a new layout.
#include "layout/relayout.h"

#include <algorithm>
#include <map>


#include "frame/run_state.h"
#include "pagefile/base_format.h"
#include "pagefile/header.h"
#include "platform/byte_file.h"
#include "platform/file_replace.h"
#include "platform/same_file.h"
#include "platform/stream_input.h"
#include "platform/text_stream.h"
#include "services/book_file.h"
#include "services/book_layout.h"
#include "services/book_text.h"
#include "services/proof_record.h"
#include "services/layout_code.h"
#include "services/tool_output.h"
#include "services/tool_report.h"

namespace {

struct Totals {
  long textLines = 0;
  long wrappedLines = 0;
  long pageBreaks = 0;
};

// The input's body a page at a time, so that memory holds a page, never the book. A line
// longer than a read is put together again from its pieces.
class PageSource {
 public:
  // A 0x1A with lines behind it is passed over; with reportTo, each line that held one is
  // reported with its page and line (linesPerPage lines a page).
  bool open(const char* path, const char* reportTo = nullptr, int linesPerPage = 1) {
    if (!file_.open(path, "r") || !file_.seek(BodyOffset)) return false;
    file_.passStrayEndMarks();
    reportTo_ = reportTo;
    linesPerPage_ = linesPerPage;
    ahead_ = readLine(aheadEnds_);
    return true;
  }
  // The next page as a body of its own (at most linesPerPage lines, lastLineOpen only on
  // the last page); false when the body has no more lines. last: no page follows.
  bool next(BaseBody& page, bool& last) {
    page.text.clear();
    page.lastLineOpen = false;
    while (haveAhead_ && static_cast<int>(page.text.size()) < page.linesPerPage) {
      page.text.push_back(std::move(ahead_));
      page.lastLineOpen = !aheadEnds_;
      ahead_ = readLine(aheadEnds_);
    }
    last = !haveAhead_;
    if (!last) page.lastLineOpen = false;
    return !page.text.empty();
  }
  bool failed() const { return file_.hasError(); }

 private:
  std::string readLine(bool& ends) {
    std::string line;
    int size = 0;
    char piece[WorkLineSize];
    ends = false;
    haveAhead_ = false;
    long marks = 0;
    while ((size = file_.readLine(piece, WorkLineSize)) > 0) {
      haveAhead_ = true;
      marks += file_.takeStrayEndMarks();
      ends = piece[size - 1] == '\n';
      line.append(piece, static_cast<std::size_t>(ends ? size - 1 : size));
      if (ends) break;
    }
    if (reportTo_ != nullptr) reportStrayEndMarks(reportTo_, linesRead_ / linesPerPage_ + 1, linesRead_ % linesPerPage_ + 1, marks);
    if (haveAhead_) ++linesRead_;
    return line;
  }

  TextStream file_;
  const char* reportTo_ = nullptr;  // the name stray 0x1A bytes are reported under, or none
  long linesPerPage_ = 1;
  long linesRead_ = 0;       // body lines read so far
  std::string ahead_;        // the line after the page given, read ahead to know the end
  bool aheadEnds_ = false;
  bool haveAhead_ = false;
};

// What the new layout takes from the input as a whole, found in one pass a page at a time.
struct InputPages {
  const char* path = "";
  BaseBody layout;           // the header's cells and lines; its text stays empty
  long lines = 0;            // body lines
  bool pageLines = false;    // line 0 of every page is a page line
  bool numbered = false;     // and every one carries its number
};

// The header, then the pass over the body.
bool readInput(const char* path, InputPages& in) {
  TextStream& file = state.brailleFile;
  in.path = path;
  if (!file.open(path, "r")) {
    reportProblem("%s: cannot open the BASE file", path);
    return false;
  }
  // An empty file would be given a header; the input is only read.
  if (file.length() == 0 || readOrCreateHeader() != 0) {
    reportProblem("%s: not a BASE file (the first line is not a valid header)", path);
    return false;
  }
  file.close();
  in.layout.cells = state.place.cellsPerLine;
  in.layout.linesPerPage = state.place.linesPerPage;
  if (in.layout.linesPerPage < 1) {
    reportProblem("%s: the header's layout %02d%02d has no lines on a page", path, in.layout.cells,
                  in.layout.linesPerPage);
    return false;
  }
  PageSource source;
  BaseBody page = in.layout;
  bool last = false, pageLines = true, numbered = true;
  const bool opened = source.open(path, path, in.layout.linesPerPage);  // the one pass that reports
  while (opened && source.next(page, last)) {
    in.lines += static_cast<long>(page.text.size());
    pageLines = pageLines && hasPageLines(page);  // of a page alone: its line 0
    numbered = numbered && pageLinesNumbered(page);
  }
  reportHiddenFindings(path);
  in.pageLines = pageLines && in.lines > 0;
  in.numbered = numbered && in.lines > 0;
  if (opened && !source.failed()) return true;
  reportProblem("%s: cannot read the BASE file", path);
  return false;
}

void writeItems(const std::vector<FlowItem>& items, PageWriter& writer, Totals& totals) {
  for (const FlowItem& item : items) {
    switch (item.kind) {
      case FlowKind::Line:
        ++totals.textLines;
        if (writer.line(item) > 1) ++totals.wrappedLines;
        break;
      case FlowKind::PageBreak:
        ++totals.pageBreaks;
        writer.pageBreak();
        break;
      case FlowKind::BlankPage:
        ++totals.pageBreaks;
        writer.blankPage();
        break;
    }
  }
}

// The file gets its header from the layout; the body follows as it is laid out.
bool beginOutput(const RelayoutOptions& options) {
  TextStream& file = state.brailleFile;
  state.settings.layoutCode = static_cast<std::int16_t>(options.layoutCode);
  if (!openToolOutput(file, options.outPath, "w+") || readOrCreateHeader() != 0) {
    reportProblem("%s: cannot create the BASE file", options.outPath);
    finishToolOutput(file, false);
    return false;
  }
  return true;
}

void writeGathered(PageWriter& writer) {
  const std::string text = writer.takeBody();
  state.brailleFile.write(text.data(), text.size());
}

// The input page by page through the writer, each page's lines into the file before the
// next is read; false when the input could not be read.
bool writePages(const InputPages& in, PageWriter& writer, Totals& totals) {
  PageSource source;
  if (!source.open(in.path)) return false;
  BaseBody page = in.layout;
  bool last = false;
  std::size_t first = 0;  // the body line the page begins with
  while (source.next(page, last)) {
    const std::size_t size = page.text.size();
    std::vector<FlowItem> items = takeFlowItems(page, in.pageLines);
    for (FlowItem& item : items) item.from += first;
    writeItems(items, writer, totals);
    writeGathered(writer);
    first += size;
  }
  return !source.failed();
}

// The true page count, and the file put in place; one that cannot be whole is dropped.
bool finishOutput(const RelayoutOptions& options, bool ok) {
  TextStream& file = state.brailleFile;
  if (!ok) {
    finishToolOutput(file, false);
    return false;
  }
  updatePageCount();
  // Half a BASE file would be edited as if it were whole: the old file stays instead.
  if (finishToolOutput(file, true)) return true;
  reportProblem("%s: cannot write the BASE file", options.outPath);
  return false;
}

bool wantsPageLines(const RelayoutOptions& options, bool inputHasThem) {
  if (options.pageLines == PageLines::AsInput) return inputHasThem || options.numbers;
  return options.pageLines == PageLines::On;
}

const char* pageLineKind(bool pageLines, bool numbers) {
  if (!pageLines) return "no page lines";
  return numbers ? "numbered page lines" : "page lines";
}

void reportTotals(const RelayoutOptions& options, const Totals& totals, bool droppedPageLines) {
  reportResult("%s: text lines %ld, page breaks %ld%s\n", options.inPath, totals.textLines,
                     totals.pageBreaks, droppedPageLines ? ", its page lines left out" : "");
  if (totals.wrappedLines > 0) {
    reportResult("%s: lines wrapped at the new width %ld\n", options.outPath, totals.wrappedLines);
  }
}

// The input's proofreading record, when one lies beside it: what of it still fits the input.
bool readInputRecord(const RelayoutOptions& options, ProofReading& reading) {
  const std::string recordPath = proofRecordPath(options.inPath);
  std::string text, error;
  BookText book;
  if (!readWholeFile(recordPath.c_str(), text)) return false;
  if (!readBookText(options.inPath, book, error)) return false;
  reading = readProofRecord(text, book, recordPath);
  for (const std::string& problem : reading.problems) reportProblem("%s", problem.c_str());
  return reading.usable;
}

// Each line of the new file with the record of the input line it came from: the print
// text beside the line that begins it, doubts beside their cells; a page is 校正済み when
// every line it holds came from such a page, 要確認 when one came from such a page, and a
// note goes to the page that holds the first line of its old page.
ProofRecord carryRecord(const ProofReading& reading, const BookText& oldBook, const BookText& newBook,
                        const std::vector<FlowOrigin>& origins) {
  ProofRecord record;
  record.book = newBook.identity;
  std::map<int, PageState> states;
  std::map<int, bool> allChecked;
  for (std::size_t i = 0; i < newBook.lines.size(); ++i) {
    ProofLine line;
    line.page = pageOfLine(newBook, i);
    line.line = lineOnPage(newBook, i);
    line.cells = newBook.lines[i];
    const FlowOrigin origin = i < origins.size() ? origins[i] : FlowOrigin();
    const int oldPage = origin.text ? pageOfLine(oldBook, origin.from) : 0;
    const ProofLine* old = origin.text ? findProofLine(reading.record, oldPage, lineOnPage(oldBook, origin.from)) : nullptr;
    if (old != nullptr) {
      line.source = old->source;
      line.print = origin.cell == 0 ? old->print : "";
      line.role = old->role;
      line.extra = old->extra;
      const int first = static_cast<int>(origin.cell) + 1, size = static_cast<int>(line.cells.size());
      for (const ProofDoubt& d : old->doubts) {
        if (d.cell < first || d.cell >= first + std::max(size, 1)) continue;
        ProofDoubt moved = d;
        moved.cell = d.cell - first + 1;
        moved.length = std::max(0, std::min(d.length, size - moved.cell + 1));
        line.doubts.push_back(moved);
      }
    }
    if (origin.text) {
      const ProofPage* page = nullptr;
      for (const ProofPage& p : reading.record.pages) {
        if (p.page == oldPage) page = &p;
      }
      const PageState state = page != nullptr ? page->state : PageState::None;
      if (state == PageState::Unsure) states[line.page] = PageState::Unsure;
      allChecked.emplace(line.page, true);
      allChecked[line.page] = allChecked[line.page] && state == PageState::Checked;
      if (page != nullptr && !page->note.empty() && lineOnPage(oldBook, origin.from) <= 2 && origin.cell == 0 &&
          (findProofPage(record, line.page, false) == nullptr || findProofPage(record, line.page, false)->note.empty())) {
        findProofPage(record, line.page, true)->note = page->note;
      }
    }
    record.lines.push_back(std::move(line));
  }
  for (const auto& [page, checked] : allChecked) {
    const auto unsure = states.find(page);
    const PageState state = unsure != states.end() ? PageState::Unsure : checked ? PageState::Checked : PageState::None;
    if (state != PageState::None) findProofPage(record, page, true)->state = state;
  }
  return record;
}

// The record of the new file, from the input's; false after a message.
bool writeCarriedRecord(const RelayoutOptions& options, const ProofReading& reading, const std::vector<FlowOrigin>& origins) {
  BookText oldBook, newBook;
  std::string error;
  const std::string recordPath = proofRecordPath(options.outPath);
  if (!readBookText(options.inPath, oldBook, error) || !readBookText(options.outPath, newBook, error)) {
    reportProblem("%s: cannot read the page files back; no record written", recordPath.c_str());
    return false;
  }
  ReplacementFile file;
  if (!file.begin(recordPath.c_str()) || !file.write(proofRecordText(carryRecord(reading, oldBook, newBook, origins))) ||
      !file.commit()) {
    reportProblem("%s: cannot write the proofreading record", recordPath.c_str());
    return false;
  }
  return true;
}

// The lines of a laid-out book with their roles, when a record of one lies beside the
// input and names every line of it.
bool readBookLines(const RelayoutOptions& options, const ProofReading& reading, std::vector<BookLine>& lines) {
  const std::string recordPath = proofRecordPath(options.inPath);
  std::string error;
  BookText book;
  if (!readBookText(options.inPath, book, error)) return false;
  bool anyRole = false;  // a record of plain lines is no book
  for (const ProofLine& line : reading.record.lines) anyRole = anyRole || !line.role.empty();
  if (!anyRole) return false;
  if (!bookLinesFromRecord(reading.record, book, lines)) {
    reportProblem("%s: names no book role for every line of %s; laid out as plain lines", recordPath.c_str(),
                  options.inPath);
    lines.clear();
    return false;
  }
  // The stray 0x1A bytes the first pass reported are left out of a book as out of plain lines.
  for (BookLine& line : lines) std::erase(line.cells, DosEndOfFile);
  return true;
}

// Where the text of old line index went: its block and the old page, by its first run cell.
struct OldPlace {
  int start = 0;             // run cell (from 0) where the old line's text begins
  int page = 0;              // the old page, 1-based
  bool firstOnPage = false;  // the first text line of its page
};

// The doubts, page states and notes of the input's record carried to the re-laid book:
// a doubt goes with its cells; a new page is 校正済み when every text line on it came from
// such a page, 要確認 when one came from such a page; a note goes to the page that holds the
// first text line of its old page.
void carryBookRecord(const ProofReading& reading, const BookText& old, const std::vector<RunPlace>& places,
                     const std::vector<BookPage>& pages, ProofRecord& record) {
  RunDoubts doubts;
  std::map<long, std::vector<OldPlace>> byBlock;
  std::map<int, bool> seenPage;
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (places[i].block < 0) continue;
    const int page = pageOfLine(old, i);
    byBlock[places[i].block].push_back({places[i].start, page, !seenPage[page]});
    seenPage[page] = true;
    const ProofLine* line = findProofLine(reading.record, page, lineOnPage(old, i));
    if (line == nullptr) continue;
    for (ProofDoubt doubt : line->doubts) {
      doubt.cell += places[i].offset;
      doubts[places[i].block].push_back(doubt);
    }
  }
  placeDoubts(pages, doubts, record);
  auto oldPage = [&](int number) -> const ProofPage* {
    for (const ProofPage& p : reading.record.pages) {
      if (p.page == number) return &p;
    }
    return nullptr;
  };
  for (std::size_t p = 0; p < pages.size(); ++p) {
    bool any = false, allChecked = true, unsure = false;
    for (const BookLine& line : pages[p]) {
      const auto found = byBlock.find(line.block);
      if (line.block < 0 || found == byBlock.end()) continue;
      const OldPlace* from = &found->second.front();  // the old line holding the new line's first cell
      const int end = line.blockCell + static_cast<int>(line.cells.size()) - line.textFrom;
      for (const OldPlace& place : found->second) {
        if (place.start <= line.blockCell) from = &place;
        const ProofPage* first = place.firstOnPage ? oldPage(place.page) : nullptr;
        if (first != nullptr && !first->note.empty() && place.start >= line.blockCell && place.start < end) {
          ProofPage* page = findProofPage(record, static_cast<int>(p) + 1, true);
          if (page->note.empty()) page->note = first->note;
        }
      }
      const ProofPage* page = oldPage(from->page);
      const PageState state = page != nullptr ? page->state : PageState::None;
      any = true;
      allChecked = allChecked && state == PageState::Checked;
      unsure = unsure || state == PageState::Unsure;
    }
    const PageState state = !any ? PageState::None : unsure ? PageState::Unsure : allChecked ? PageState::Checked
                                                                                              : PageState::None;
    if (state != PageState::None) findProofPage(record, static_cast<int>(p) + 1, true)->state = state;
  }
  // A page object made for a note alone, and none left empty.
  std::vector<ProofPage> kept;
  for (const ProofPage& page : record.pages) {
    if (page.state != PageState::None || !page.note.empty()) kept.push_back(page);
  }
  record.pages = kept;
}

// A book laid out again by its rules: headings, page lines and contents made for the new
// layout, and a record of the new file beside it.
int relayoutBook(const RelayoutOptions& options, const std::vector<BookLine>& lines, const ProofReading& reading) {
  BookOptions book;
  book.cells = layoutCells(options.layoutCode);
  book.lines = layoutLines(options.layoutCode);
  book.pageLines = options.pageLines != PageLines::Off;
  std::vector<RunPlace> places;
  const std::vector<BookBlock> blocks =
      readBookBlocks(lines, book.title, book.contents, book.volume, book.volumes, &places);
  book.passedHead = passedRunningHead(lines);
  if (book.contents && book.volumes > 1) {  // one volume of several: the others' entries stay as they were
    std::vector<std::string> contents;
    for (const BookLine& line : lines) {
      if (line.role == LineRole::Contents) contents.push_back(line.cells);
    }
    for (const ContentsEntry& entry : readContents(contents)) {
      if (entry.volume != book.volume) book.otherVolumes.push_back(entry);
    }
  }
  const BookResult result = layOutBook(blocks, book);
  for (const std::string& text : result.problems) reportProblem("%s: %s", options.inPath, text.c_str());
  const std::vector<BookPage>& pages = result.volumes.front();
  if (pages.size() > static_cast<std::size_t>(MaxPageCount)) {
    reportProblem("%s: %zu pages, more than the %d a BASE file can count; not written", options.outPath,
                  pages.size(), MaxPageCount);
    return 1;
  }
  std::string error;
  if (!writeBookBase(options.outPath, options.layoutCode, pages, error)) {
    reportProblem("%s", error.c_str());
    return 1;
  }
  const std::string recordPath = proofRecordPath(options.outPath);
  ProofRecord record;
  ReplacementFile file;
  BookText old;
  const bool read = bookRecord(options.outPath, pages, record, error) && readBookText(options.inPath, old, error);
  if (read) carryBookRecord(reading, old, places, pages, record);
  if (!read || !file.begin(recordPath.c_str()) || !file.write(proofRecordText(record)) || !file.commit()) {
    reportProblem("%s: cannot write the record of the book's lines", recordPath.c_str());
    return 1;
  }
  reportResult("%s: a book of %zu headings, paragraphs and print page marks, laid out by its rules\n",
               options.inPath, blocks.size());
  reportResult("%s: %zu pages of %d cells and %d lines\n", options.outPath, pages.size(), book.cells, book.lines);
  return 0;
}

}  // namespace

int relayoutBase(const RelayoutOptions& options) {
  if (isSameFile(options.inPath, options.outPath)) {
    reportProblem("%s: is the input file %s itself; not written", options.outPath, options.inPath);
    return 1;
  }
  // The input is read once for its page lines and once to lay it out, and again for a
  // book's record: a pipe would be empty the second time.
  if (isStreamInput(options.inPath)) {
    reportInputNotRegular(options.inPath);
    return 1;
  }
  InputPages in;
  if (!readInput(options.inPath, in)) {
    closeAllStreams();
    return 1;
  }
  ProofReading reading;
  const bool recorded = readInputRecord(options, reading);
  // The page file and its record are both held before either is written.
  if (!holdToolOutputs({options.outPath, recorded ? proofRecordPath(options.outPath) : std::string()})) {
    closeAllStreams();
    return 1;
  }
  std::vector<BookLine> bookLines;
  if (recorded && readBookLines(options, reading, bookLines)) return relayoutBook(options, bookLines, reading);
  const bool dropped = in.pageLines;
  const bool pageLines = wantsPageLines(options, dropped);
  // Numbered page lines stay numbered in the new layout: the old numbers would be wrong.
  const bool numbers = options.numbers || (dropped && !options.noNumbers && in.numbered);
  const int cells = layoutCells(options.layoutCode), lines = layoutLines(options.layoutCode);
  FlowLayout layout;
  layout.cells = cells;
  layout.lines = lines;
  layout.pageLines = pageLines;
  layout.numbers = numbers;
  // Where each line came from is kept only for a record to carry.
  PageWriter writer(layout, true, recorded);
  Totals totals;
  if (!beginOutput(options)) return 1;
  if (!writePages(in, writer, totals)) {
    reportProblem("%s: cannot read the BASE file", options.inPath);
    finishOutput(options, false);
    return 1;
  }
  if (writer.pageCount() > MaxPageCount) {
    reportProblem("%s: %ld pages, more than the %d a BASE file can count; not written", options.outPath,
                        writer.pageCount(), MaxPageCount);
    finishOutput(options, false);
    return 1;
  }
  if (!finishOutput(options, true)) return 1;
  if (recorded && !writeCarriedRecord(options, reading, writer.origins())) return 1;
  reportTotals(options, totals, dropped);
  reportResult("%s: %d pages of %d cells and %d lines, %s\n", options.outPath, state.place.page, cells, lines,
                     pageLineKind(pageLines, numbers));
  return 0;
}
