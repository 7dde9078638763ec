// kana/kana_tool.cpp - options of tactiko-kana, the run from print text to Notation, and "-b".
#include "kana/kana_tool.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "convert/notation_to_braille.h"
#include "frame/bounded.h"
#include "frame/run_state.h"
#include "kana/book_input.h"
#include "kana/book_writer.h"
#include "kana/braille_tables.h"
#include "kana/check_list.h"
#include "kana/input_reader.h"
#include "kana/kana_text.h"
#include "kana/morph.h"
#include "kana/notation_writer.h"
#include "kana/proof_lines.h"
#include "kana/reading.h"
#include "kana/transcriber.h"
#include "kana/widen.h"
#include "kana/word_class.h"
#include "kana/word_list.h"
#include "pagefile/base_format.h"
#include "platform/byte_file.h"
#include "platform/console.h"
#include "platform/file_replace.h"
#include "platform/program_dir.h"
#include "platform/same_file.h"
#include "platform/shift_jis.h"
#include "platform/text_stream.h"
#include "services/book_file.h"
#include "services/book_layout.h"
#include "services/book_text.h"
#include "services/layout_code.h"
#include "services/proof_record.h"
#include "services/tool_output.h"
#include "services/tool_report.h"

namespace {

constexpr char Usage[] =
    "Usage: tactiko-kana [options] IN.TXT OUT.TXT\n"
    "Writes ordinary Japanese text (kanji and kana) as braille kana in the Notation that\n"
    "tactiko /N converts: katakana spelt as braille spells, blanks between the units of\n"
    "word division, lines laid out for the braille page, with CR LF.\n"
    "  -e auto|utf8|sjis|eucjp  input encoding (auto: a BOM or valid UTF-8 is UTF-8, valid\n"
    "                     EUC-JP is EUC-JP, else CP932); a byte not valid in it ends the run\n"
    "  -E utf8|sjis       output encoding (default: UTF-8 for UTF-8 input, else Shift-JIS)\n"
    "  --lossy            skip the bytes not valid in the input encoding, each listed\n"
    "  -b OUT.BSE         also convert OUT.TXT into the page file OUT.BSE, as tactiko /N does,\n"
    "                     with its proofreading record OUT.BSE.proof beside it\n"
    "  -l CCLL            cells per line CC and lines per page LL (default from CONFIG.DAT)\n"
    "  -d DIR             MeCab dictionary (default TACTIKO_MECAB_DICDIR, else MeCab's own)\n"
    "  -u FILE            user dictionary: CSV of print form, braille kana [, part of speech];\n"
    "                     UTF-8 or Shift-JIS, \"#\" begins a comment; may be given again\n"
    "  --no-wrap          one output line per input line: no \"/\" line ends, no indent\n"
    "  --check FILE       list the words to proofread (line:column, word, reading, why)\n"
    "Book layout (on when the text has \"# \", \"## \", \"### \" headings or \"<<p.N>>\" print\n"
    "page markers, or with these options): headings indented by level and kept off a page's\n"
    "last line, page lines with the running head, print pages and braille page number.\n"
    "  --toc              a table of contents before the text\n"
    "  --volume-pages N   volumes of at most N pages, written as OUT-1.BSE, OUT-2.BSE, ...\n"
    "  --title TEXT       a title page before each volume\n"
    "  --proof FILE       write the proofreading record to FILE (without -b: the record of\n"
    "                     the page file tactiko /N makes of OUT.TXT)\n"
    "  --help             this text\n"
    "  --version          the version\n";

constexpr int MaxByteReports = 20;    // bad-byte messages before only the count is told
constexpr char ExceptionFile[] = "KANA.DAT";

struct Options {
  InputEncoding encoding = InputEncoding::Auto;
  InputEncoding outputEncoding = InputEncoding::Auto;  // Auto: UTF-8 after UTF-8 input, else Shift-JIS
  bool lossy = false;  // skip bytes that form no character instead of refusing the text
  std::string input, output, braille, dicdir, check, proof;
  std::vector<std::string> userFiles;
  int layoutCode = 0;
  bool wrap = true;
  bool help = false;
  bool version = false;
  bool contents = false;    // --toc
  int volumePages = 0;      // --volume-pages
  std::string title;        // --title
  bool bookAsked() const { return contents || volumePages > 0 || !title.empty(); }
};

void problem(const std::string& text) { reportProblem("%s", text.c_str()); }

bool readEncoding(const char* text, InputEncoding& encoding) {
  if (std::strcmp(text, "auto") == 0) encoding = InputEncoding::Auto;
  else if (std::strcmp(text, "utf8") == 0 || std::strcmp(text, "utf-8") == 0) encoding = InputEncoding::Utf8;
  else if (std::strcmp(text, "sjis") == 0 || std::strcmp(text, "cp932") == 0) encoding = InputEncoding::ShiftJis;
  else if (std::strcmp(text, "eucjp") == 0 || std::strcmp(text, "euc-jp") == 0) encoding = InputEncoding::EucJp;
  else return false;
  return true;
}

// Takes the option at argv[i] (and its value); returns how many arguments it used, 0
// after a problem.
int readOption(Options& options, int argc, char** argv, int i) {
  const std::string arg = argv[i];
  if (arg == "--help" || arg == "-h") {
    options.help = true;
    return 1;
  }
  if (arg == "--version") {
    options.version = true;
    return 1;
  }
  if (arg == "--no-wrap") {
    options.wrap = false;
    return 1;
  }
  if (arg == "--toc") {
    options.contents = true;
    return 1;
  }
  if (arg == "--lossy") {
    options.lossy = true;
    return 1;
  }
  const bool takesValue = arg == "-e" || arg == "-E" || arg == "-b" || arg == "-l" || arg == "-d" || arg == "-u" || arg == "--check" ||
                          arg == "--volume-pages" || arg == "--title" || arg == "--proof";
  if (!takesValue) {
    problem("unknown option " + arg + " (see tactiko-kana --help)");
    return 0;
  }
  if (i + 1 >= argc) {
    problem(arg + " needs a value (see tactiko-kana --help)");
    return 0;
  }
  const char* value = argv[i + 1];
  if (arg == "-e" && !readEncoding(value, options.encoding)) {
    problem(std::string("-e takes auto, utf8, sjis or eucjp, not ") + value);
    return 0;
  }
  InputEncoding output = InputEncoding::Auto;
  if (arg == "-E" && (!readEncoding(value, output) || output == InputEncoding::Auto || output == InputEncoding::EucJp)) {
    problem(std::string("-E takes utf8 or sjis, not ") + value);
    return 0;
  }
  if (arg == "-E") options.outputEncoding = output;
  if (arg == "-l" && (options.layoutCode = parseLayoutCode(value)) == 0) {
    problem(std::string("-l needs four digits CCLL, cells per line and lines per page, each 02 or more, not ") + value);
    return 0;
  }
  if (arg == "--volume-pages") {
    const std::size_t length = std::strlen(value);
    const bool digits = length > 0 && length <= 4 && std::strspn(value, "0123456789") == length;
    if (!digits || (options.volumePages = std::atoi(value)) < 1) {
      problem(std::string("--volume-pages needs a number of pages from 1 to 9999, not ") + value);
      return 0;
    }
  }
  if (arg == "--title") options.title = value;
  if (arg == "-b") options.braille = value;
  if (arg == "-d") options.dicdir = value;
  if (arg == "-u") options.userFiles.push_back(value);
  if (arg == "--check") options.check = value;
  if (arg == "--proof") options.proof = value;
  return 2;
}

bool readArguments(Options& options, int argc, char** argv) {
  const char* names[2] = {nullptr, nullptr};
  int nameCount = 0;
  for (int i = 1; i < argc;) {
    if (argv[i][0] == '-' && argv[i][1] != '\0') {
      const int used = readOption(options, argc, argv, i);
      if (used == 0) return false;
      i += used;
    } else if (nameCount == 2) {
      problem(std::string("one file name too many: ") + argv[i]);
      return false;
    } else {
      names[nameCount++] = argv[i++];
    }
  }
  if (options.help || options.version) return true;
  if (nameCount < 2) {
    problem("needs IN.TXT and OUT.TXT (see tactiko-kana --help)");
    return false;
  }
  options.input = names[0];
  options.output = names[1];
  return true;
}

bool loadWords(WordList& words, const std::string& path, bool user) {
  std::string bytes;
  if (!readWholeFile(path.c_str(), bytes)) {
    if (user) problem("cannot read the user dictionary " + path);
    else problem("warning: cannot read the exception table " + path + "; going on without it");
    return !user;
  }
  for (const std::string& line : words.read(bytes, user)) problem(path + ": " + line);
  return true;
}

// Every file names another: writing the output must not empty an input.
// The record's path: --proof, else beside the page file.
std::string recordPath(const Options& options) {
  return !options.proof.empty() ? options.proof : proofRecordPath(options.braille);
}

// Every file the run may write (empty for one it will not), in the order it writes them;
// the volumes of --volume-pages are named only once the book is laid out.
std::vector<std::string> outputNames(const Options& options) {
  const bool record = options.wrap && (!options.braille.empty() || !options.proof.empty());
  const bool volumes = options.volumePages > 0;
  return {options.output, options.check, volumes ? "" : options.braille, record && !volumes ? recordPath(options) : ""};
}

bool namesAreDistinct(const Options& options) {
  const std::vector<std::string> inputs = [&] {
    std::vector<std::string> all{options.input};
    all.insert(all.end(), options.userFiles.begin(), options.userFiles.end());
    return all;
  }();
  for (const std::string& out : {options.output, options.braille, options.check, options.proof}) {
    if (out.empty()) continue;
    for (const std::string& in : inputs) {
      if (isSameFile(in.c_str(), out.c_str())) {
        problem(out + " is the input file " + in + "; give another output name");
        return false;
      }
    }
  }
  // Writing one output would empty another: both names are refused before either is written.
  const std::vector<std::string> outputs = outputNames(options);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if (!outputs[i].empty() && !outputs[j].empty() && namesSameFile(outputs[i].c_str(), outputs[j].c_str())) {
        problem(outputs[i] + " and " + outputs[j] + " are the same file; give another output name");
        return false;
      }
    }
  }
  return true;
}

// A text not valid in its encoding is refused at its first bad byte, unless --lossy asks
// to skip every such byte (each told, up to a count); false when the run is to end.
bool acceptBadBytes(const Options& options, const InputReader& reader, const std::vector<BadByte>& bad, long& reported) {
  const long line = reader.lineNumber();
  if (!options.lossy && !bad.empty()) {
    char place[96];
    std::snprintf(place, sizeof place, ": line %ld, column %zu: byte 0x%02X is not valid ", line, bad[0].column,
                  bad[0].byte);
    problem(options.input + place + encodingName(reader.encoding()) +
            "; nothing written (--lossy skips such bytes, -e names the encoding)");
    return false;
  }
  for (const BadByte& b : bad) {
    if (++reported > MaxByteReports) continue;
    char place[96];
    std::snprintf(place, sizeof place, ": line %ld, column %zu: byte 0x%02X forms no input character; skipped", line,
                  b.column, b.byte);
    problem(options.input + place);
  }
  return true;
}

// Counts the characters of a line up to a byte offset, walking on from where the last
// count ended: the tokens of a piece come in order, so a long line is counted once.
class ColumnCounter {
 public:
  explicit ColumnCounter(std::string_view line) : line_(line) {}
  // The column (from 1) of the character at offset.
  std::size_t columnOf(std::size_t offset) {
    offset = std::min(offset, line_.size());
    if (offset < at_) at_ = characters_ = 0;
    characters_ += countCharacters(line_.substr(at_, offset - at_));
    at_ = offset;
    return characters_ + 1;
  }

 private:
  std::string_view line_;
  std::size_t at_ = 0, characters_ = 0;
};

// Characters the tables write for certain, not asked: katakana, full-width digits and
// letters, the blank.
bool surelyWritten(char32_t c) {
  return (c >= U'ァ' && c <= U'ヴ') || c == U'ー' || isFullWidthDigit(c) || isFullWidthLetter(c) || c == U'　';
}

// Each character of a token's reading that no table writes: told on standard error with
// its line and column (prefix: the characters of the printed line before text), and a
// doubt of the check list and of the proofreading record, as it would vanish from the braille.
void reportUnwritable(const Options& options, long line, ColumnCounter& columns, std::size_t prefix, TokenTable& tokens,
                      TokenTable* doubtful, long& reported) {
  for (Token& token : tokens) {
    const bool quoted = token.braille.rfind("“", 0) == 0;  // an address: ＠ has its form in the quotation
    for (std::size_t at = 0, n = 0; at < token.braille.size(); at += n) {
      const char32_t c = decodeUtf8(token.braille, at, n);
      if (c < 0x80 || surelyWritten(c) || (quoted && c == U'＠')) continue;
      if (tablesWrite(std::string_view(token.braille).substr(at, n))) continue;
      if (++reported <= MaxByteReports) {
        problem(options.input + ": line " + std::to_string(line) + ", column " +
                std::to_string(columns.columnOf(token.offset) + prefix) +
                ": " + token.braille.substr(at, n) + " has no braille form in the tables; it is left out");
      }
      if (token.reason.empty()) {  // else it is a doubt already
        token.reason = "unwritable";
        if (doubtful != nullptr) doubtful->push_back(token);
      }
      break;  // one report a token
    }
  }
}

// The Notation file and the check list, each put in place whole once the text is done, and
// the braille lines planned for the proofreading record.
struct Output {
  ReplacementFile text;
  ReplacementFile check;
  bool checking = false;
  bool proofing = false;
  std::vector<PlannedLine> planned;
  bool failed = false;
  bool utf8 = false;  // the Notation file in UTF-8: the writer's Shift-JIS converted on the way out
  void write(ReplacementFile& file, const std::string& bytes) {
    if (&file == &check && !checking) return;
    if (&file == &text && utf8) {
      std::string converted;
      appendShiftJisAsUtf8(bytes.data(), bytes.size(), true, converted);
      if (!file.write(converted)) failed = true;
      return;
    }
    if (!file.write(bytes)) failed = true;
  }
};

// The counts of what was skipped, told once the text is read; false after a read failure.
bool finishReading(const Options& options, const InputReader& reader, long badCount, long unwritable) {
  if (badCount > MaxByteReports) problem(options.input + ": " + std::to_string(badCount) + " bytes skipped in all");
  if (unwritable > MaxByteReports) {
    problem(options.input + ": " + std::to_string(unwritable) + " characters in all have no braille form in the tables");
  }
  if (reader.readFailed()) {
    problem("cannot read " + options.input);
    return false;
  }
  return true;
}

struct PieceTokens {
  TokenTable tokens, doubtful;  // of the piece under way; their storage reused from line to line
};

// One widened line through the analyser a piece at a time (Transcriber::pieces): each
// piece's units (fitted to the braille lines by fit, when given) handed to take, the
// characters no table writes told and the doubts written to the check list as the piece
// is done. keep, when given, receives what the proofreading record needs of the tokens of
// the whole line, reasons marked. prefix: the characters of the printed line before text.
template <class Take>
void transcribeLine(const Options& options, Transcriber& transcriber, Output& out, PieceTokens& scratch, long number,
                    const std::string& text, std::size_t prefix, bool tablesOpen, const NotationWriter* fit,
                    PlanTokens* keep, long& unwritable, Take take) {
  TokenTable& tokens = scratch.tokens;
  TokenTable& doubtful = scratch.doubtful;
  const bool doubting = out.checking || out.proofing;
  ColumnCounter columns(text);
  if (keep != nullptr) keep->clear();
  bool first = true;
  for (std::string_view piece : Transcriber::pieces(text)) {
    transcriber.analyse(text, piece, tokens);
    doubtful.clear();
    std::vector<std::string> units = transcriber.divide(tokens, doubting ? &doubtful : nullptr);
    if (fit != nullptr) units = fit->fitUnits(std::move(units), first);
    first = false;
    if (tablesOpen) reportUnwritable(options, number, columns, prefix, tokens, doubting ? &doubtful : nullptr, unwritable);
    take(units);
    for (const Token& token : doubtful) out.write(out.check, checkLine(number, columns.columnOf(token.offset) + prefix, token));
    if (keep != nullptr) {
      for (Token& token : tokens) keep->add(token);
    }
  }
}

// The whole text, line by line; false after a read failure (reported).
bool transcribeFile(const Options& options, InputReader& reader, Transcriber& transcriber,
                    const NotationWriter& writer, Output& out, const std::string& heading, bool tablesOpen) {
  std::string raw, line;
  std::vector<BadByte> bad;
  PlanTokens tokens;  // the paragraph's, kept for the proofreading record only
  PieceTokens scratch;
  std::vector<std::string> units;  // the paragraph's, kept for the proofreading record only
  std::vector<std::size_t> from, lineStarts;
  long badCount = 0, unwritable = 0;
  bool first = true;
  while (reader.nextLine(raw, bad)) {
    if (first) out.write(out.text, heading);
    first = false;
    if (!acceptBadBytes(options, reader, bad, badCount)) return false;
    line = widenText(raw, out.proofing ? &from : nullptr);
    const long number = reader.lineNumber();
    NotationWriter::Paragraph paragraph(writer, out.proofing ? &lineStarts : nullptr);
    units.clear();
    // Written piece by piece: a long line is never held as tokens or text all at once.
    transcribeLine(options, transcriber, out, scratch, number, line, 0, tablesOpen, &writer, out.proofing ? &tokens : nullptr,
                   unwritable, [&](std::vector<std::string>& pieceUnits) {
                     paragraph.add(pieceUnits);
                     out.write(out.text, paragraph.take());
                     if (out.proofing) units.insert(units.end(), pieceUnits.begin(), pieceUnits.end());
                   });
    paragraph.finish();
    out.write(out.text, paragraph.take());
    if (out.proofing) {
      const ParagraphPlan plan{number, &raw, &from, &tokens, &units, &lineStarts};
      for (PlannedLine& planned : planParagraph(plan, writer, textCells, readWithOther)) out.planned.push_back(std::move(planned));
    }
  }
  return finishReading(options, reader, badCount, unwritable);
}

bool writeRecord(const std::string& path, const ProofRecord& record) {
  ReplacementFile file;
  if (file.begin(path.c_str()) && file.write(proofRecordText(record)) && file.commit()) return true;
  problem("cannot write " + path);
  return false;
}

// The record of the page file just written: its lines matched to the planned ones.
bool recordBook(const Options& options, const std::vector<PlannedLine>& planned) {
  BookText book;
  std::string error;
  if (!readBookText(options.braille.c_str(), book, error)) {
    problem(options.braille + ": " + error + "; no proofreading record written");
    return false;
  }
  ProofRecord record;
  if (!matchBook(planned, book, state.settings.convertPageLine != 0, record)) {
    problem(options.braille + ": the page file's lines do not follow the text throughout; the record names the print "
            "text only where they do");
  }
  return writeRecord(recordPath(options), record);
}

// Without -b: the record of the page file tactiko /N will make, its lines as planned.
bool recordText(const Options& options, const std::vector<PlannedLine>& planned) {
  BookText book;
  book.cellsPerLine = state.place.cellsPerLine;
  book.linesPerPage = options.layoutCode != 0 ? layoutLines(options.layoutCode) : state.place.linesPerPage;
  const bool pageLines = state.settings.convertPageLine != 0 && book.linesPerPage >= 2;
  std::string body;
  for (const PlannedLine& line : planned) {
    if (pageLines && book.lines.size() % static_cast<std::size_t>(book.linesPerPage) == 0) {
      book.lines.emplace_back(PageLineText, sizeof PageLineText - 2);
      body += book.lines.back() + "\r\n";
    }
    book.lines.push_back(line.cells);
    body += line.cells + "\r\n";
  }
  book.identity.size = BodyOffset + static_cast<long long>(body.size());
  book.identity.hash = bodyHash(body);
  ProofRecord record;
  matchBook(planned, book, pageLines, record);
  return writeRecord(options.proof, record);
}

// "/N" on the file just written, in this process: the same page file as tactiko /N.
int convertToBraille(const Options& options) {
  state.settings.runMode = ModeNotation;
  state.settings.layoutCode = static_cast<std::int16_t>(options.layoutCode);
  copyBounded(state.textFileName, options.output.c_str());
  copyBounded(state.brailleFileName, options.braille.c_str());
  if (std::strlen(state.textFileName) != options.output.size() || std::strlen(state.brailleFileName) != options.braille.size()) {
    problem("file name too long for the page file conversion");
    return 1;
  }
  initConsole();
  convertNotationFile();  // a kill leaves the old page file, not a cut one
  closeAllStreams();
  return 0;
}

// True when some line of the input is a heading or a print page marker. The reader is
// read ahead and rewound, not opened again: a pipe gives its bytes only once.
bool inputHasBookMarkup(InputReader& reader) {
  std::string line;
  std::vector<BadByte> bad;
  bool markup = false;
  while (!markup && reader.nextLine(line, bad)) markup = isBookMarkup(line);
  reader.rewind();
  return markup;
}

// The book's headings, paragraphs and print page markers; false after a read failure.
bool readBook(const Options& options, InputReader& reader, Transcriber& transcriber, Output& out,
              std::vector<BookBlock>& blocks, RunDoubts& doubts) {
  std::string raw;
  std::vector<BadByte> bad;
  PlanTokens tokens;  // the paragraph's, kept for the proofreading record only
  PieceTokens scratch;
  std::vector<std::string> units;
  std::vector<std::size_t> from, lineStarts, unitStarts;
  const NotationWriter writer(state.place.cellsPerLine, countCells, lineEndForm);
  long badCount = 0, lastPrintPage = 0, unwritable = 0;
  while (reader.nextLine(raw, bad)) {
    const long number = reader.lineNumber();
    if (!acceptBadBytes(options, reader, bad, badCount)) return false;
    const BookInputLine line = readBookInputLine(raw, lastPrintPage);
    if (!line.problem.empty()) problem(options.input + ": line " + std::to_string(number) + ": " + line.problem);
    if (line.kind == BookInputKind::Blank) continue;
    if (line.kind == BookInputKind::PrintPage) {
      blocks.push_back({BlockKind::PrintPage, 0, "", line.printPage, number, ""});
      continue;
    }
    const std::string text = widenText(line.text, &from);
    const std::size_t prefix = countCharacters(raw) - countCharacters(line.text);
    units.clear();
    transcribeLine(options, transcriber, out, scratch, number, text, prefix, true, nullptr, out.proofing ? &tokens : nullptr,
                   unwritable, [&](std::vector<std::string>& pieceUnits) {
                     for (std::string& unit : pieceUnits) units.push_back(std::move(unit));
                   });
    const bool heading = line.kind == BookInputKind::Heading;
    const long block = static_cast<long>(blocks.size());
    blocks.push_back({heading ? BlockKind::Heading : BlockKind::Paragraph, line.level,
                      unitsToCells(units, cellCodes, countCells, &unitStarts), 0, number, raw});
    if (out.proofing) {  // the doubts at the cells of the run, placed on the book's lines later
      writer.writeParagraph(units, &lineStarts);
      const ParagraphPlan plan{number, &line.text, &from, &tokens, &units, &lineStarts};
      doubts[block] = doubtsInRun(planParagraph(plan, writer, textCells, readWithOther), lineStarts, unitStarts);
    }
  }
  return finishReading(options, reader, badCount, unwritable);
}

std::string titleCells(const Options& options, Transcriber& transcriber) {
  if (options.title.empty()) return "";
  TokenTable tokens;
  return unitsToCells(transcriber.transcribe(widenText(options.title), tokens, nullptr), cellCodes, countCells);
}

// Each volume as a page file with the record of its lines beside it.
bool writeVolumes(const Options& options, const BookResult& book, int layoutCode, const RunDoubts& doubts) {
  const bool numbered = options.volumePages > 0;
  for (std::size_t v = 0; v < book.volumes.size(); ++v) {
    const std::string path = numbered ? volumePath(options.braille, static_cast<int>(v) + 1) : options.braille;
    const std::string proof = options.proof.empty() ? proofRecordPath(path)
                              : numbered ? volumePath(options.proof, static_cast<int>(v) + 1)
                                         : options.proof;
    if (!holdToolOutputs({path, proof})) return false;
    std::string error;
    if (!writeBookBase(path, layoutCode, book.volumes[v], error)) {
      problem(error);
      return false;
    }
    ProofRecord record;
    if (!bookRecord(path, book.volumes[v], record, error)) {
      problem(error);
      return false;
    }
    placeDoubts(book.volumes[v], doubts, record);
    if (!writeRecord(proof, record)) return false;
    reportResult("%s: %zu pages\n", path.c_str(), book.volumes[v].size());
  }
  return true;
}

// The book laid out by its rules: OUT.TXT holds its pages as Notation, -b writes them.
int runBook(const Options& options, InputReader& reader, Transcriber& transcriber, Output& out,
            const std::string& heading) {
  std::vector<BookBlock> blocks;
  RunDoubts doubts;
  if (!readBook(options, reader, transcriber, out, blocks, doubts)) return 1;
  BookOptions layout;
  layout.cells = state.place.cellsPerLine;
  layout.lines = options.layoutCode != 0 ? layoutLines(options.layoutCode) : state.place.linesPerPage;
  layout.pageLines = layout.lines >= 2;
  layout.contents = options.contents;
  layout.volumePages = options.volumePages;
  layout.title = titleCells(options, transcriber);
  const BookResult book = layOutBook(blocks, layout);
  for (const std::string& text : book.problems) problem(options.input + ": " + text);
  out.write(out.text, heading);
  for (std::size_t v = 0; v < book.volumes.size(); ++v) {
    if (book.volumes.size() > 1) out.write(out.text, "; volume " + std::to_string(v + 1) + "\r\n");
    out.write(out.text, pagesAsNotation(book.volumes[v]));
  }
  if (out.failed || !out.text.commit()) {
    problem("cannot write " + options.output);
    return 1;
  }
  if (out.checking && !out.check.commit()) {
    problem("cannot write " + options.check);
    return 1;
  }
  if (options.braille.empty()) {  // --proof: the record of the page file /N makes of OUT.TXT
    if (options.proof.empty()) return 0;
    ProofRecord record = bookRecordOf(book.volumes.front());
    placeDoubts(book.volumes.front(), doubts, record);
    return writeRecord(options.proof, record) ? 0 : 1;
  }
  return writeVolumes(options, book, layout.cells * 100 + layout.lines, doubts) ? 0 : 1;
}

int run(const Options& options) {
  if (!namesAreDistinct(options)) return 1;
  if (options.volumePages > 0 && options.braille.empty()) {
    problem("--volume-pages writes each volume as a page file: give -b OUT.BSE");
    return 1;
  }
  if (options.bookAsked() && !options.wrap) {
    problem("--no-wrap leaves no braille lines to lay out as a book");
    return 1;
  }
  // Held to the end, the new files too: a second run on these names is refused throughout.
  if (!holdToolOutputs(outputNames(options))) return 1;
  const char* envDir = std::getenv("TACTIKO_MECAB_DICDIR");
  const std::string dicdir = !options.dicdir.empty() ? options.dicdir : envDir != nullptr ? envDir : "";
  std::string error;
  std::unique_ptr<Morph> morph = Morph::open(dicdir, error);
  if (morph == nullptr) {
    problem(error);
    return 1;
  }
  problem("dictionary " + morph->description());
  if (!options.proof.empty() && !options.wrap) {
    problem("--proof follows the braille lines tactiko-kana lays out: not with --no-wrap");
    return 1;
  }
  const bool needTables = options.wrap || !options.braille.empty();
  // Without them a plain transcription still runs, only unable to tell what they drop.
  const bool tablesOpen = openBrailleTables(error);
  if (needTables && !tablesOpen) {
    problem(error);
    return 1;
  }
  if (options.layoutCode != 0) state.place.cellsPerLine = static_cast<std::int16_t>(layoutCells(options.layoutCode));
  WordList words;
  char dir[NameSize] = {};
  findProgramDir(dir, sizeof dir);
  loadWords(words, std::string(dir) + ExceptionFile, false);
  for (const std::string& file : options.userFiles) {
    if (!loadWords(words, file, true)) return 1;
  }
  InputReader reader;
  if (!reader.open(options.input.c_str(), options.encoding)) {
    problem("cannot read " + options.input);
    return 1;
  }
  Output out;
  out.utf8 = options.outputEncoding == InputEncoding::Utf8 ||
             (options.outputEncoding == InputEncoding::Auto && reader.isUtf8());
  if (!out.text.begin(options.output.c_str())) {
    problem("cannot create " + options.output);
    return 1;
  }
  out.checking = !options.check.empty();
  // With --no-wrap "/N" lays the lines out itself: no record can follow them.
  out.proofing = options.wrap && (!options.braille.empty() || !options.proof.empty());
  morph->collectOtherReadings(out.proofing);
  if (out.checking && !out.check.begin(options.check.c_str())) {
    problem("cannot create " + options.check);
    return 1;
  }
  Transcriber transcriber(*morph, words);
  const NotationWriter writer(options.wrap ? state.place.cellsPerLine : 0, countCells, lineEndForm);
  const std::string heading = toShiftJis("; tactiko-kana, " + morph->description()) + "\r\n";
  if (options.wrap && (options.bookAsked() || inputHasBookMarkup(reader))) {
    return runBook(options, reader, transcriber, out, heading);
  }
  if (!transcribeFile(options, reader, transcriber, writer, out, heading, tablesOpen)) return 1;
  if (out.failed || !out.text.commit()) {
    problem("cannot write " + options.output);
    return 1;
  }
  if (out.checking && !out.check.commit()) {
    problem("cannot write " + options.check);
    return 1;
  }
  if (options.braille.empty()) return out.proofing && !recordText(options, out.planned) ? 1 : 0;
  if (convertToBraille(options) != 0) return 1;
  return recordBook(options, out.planned) ? 0 : 1;
}

}  // namespace

int runKanaTool(int argc, char** argv) {
  setReportName("tactiko-kana");
  Options options;
  if (!readArguments(options, argc, argv)) return 1;
  if (options.help) {
    reportText(Usage);
    return 0;
  }
  if (options.version) {
    reportVersion("tactiko-kana");
    return 0;
  }
  try {
    return run(options);
  } catch (const std::bad_alloc&) {
    // The outputs under way were abandoned on the way here: the old files stand.
    problem("out of memory; nothing written");
    return 1;
  }
}
