// brf/html_export.cpp - BASE pages drawn as sheets of an HTML page: SVG cells, text lines.
#include "brf/html_export.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "brf/base_lines.h"
#include "brf/brf_code.h"
#include "brf/brf_export.h"
#include "brf/xml_text.h"
#include "frame/bounded.h"
#include "frame/decimal.h"
#include "frame/run_state.h"
#include "platform/program_dir.h"
#include "platform/same_file.h"
#include "services/tool_output.h"
#include "services/tool_report.h"
#include "tables/render.h"
#include "tables/substitute.h"

namespace {

constexpr int MaxCellSize = 10000;  // 100 mm, in hundredths
constexpr int Gutter = 1200;        // left of the cells: the page line's label
constexpr int TopRoom = 600;        // above them: the page number
constexpr int Edge = 200;           // right and below
constexpr int BadCell = CellPatterns;  // a byte that is no braille code

// Lengths are kept in hundredths of a millimetre and written as millimetres.
std::string mm(long hundredths) {
  std::string text = std::to_string(hundredths / 100);
  const long rest = hundredths % 100;
  if (rest != 0) {
    text += '.';
    text += static_cast<char>('0' + rest / 10);
    if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
  }
  return text;
}

// Where the parts of a cell stand inside it.
struct CellGeometry {
  int width = 0, height = 0;
  int pitch = 0;     // between dot centres, 2.5 mm unless the cell is too small for it
  int radius = 0;
  int dotX[2] = {};  // the left column (dots 1 2 3), the right one (4 5 6)
  int dotY[3] = {};
  int textY = 0;     // baseline of the reading
  int fontSize = 0;
};

CellGeometry geometryOf(int width, int height) {
  CellGeometry g;
  g.width = width;
  g.height = height;
  g.pitch = std::min({250, width * 42 / 100, height * 30 / 100});
  g.radius = std::max(1, g.pitch * 3 / 10);
  g.dotX[0] = width / 2 - g.pitch / 2;
  g.dotX[1] = width / 2 + g.pitch / 2;
  for (int row = 0; row < 3; ++row) g.dotY[row] = height * 40 / 100 + (row - 1) * g.pitch;
  g.fontSize = std::max(1, std::min(height * 22 / 100, width * 45 / 100));
  g.textY = height * 92 / 100;
  return g;
}

// True for text of one character that is no reference: each of a text's places takes one.
bool isOneCharacter(const std::string& text) {
  if (text.empty() || text[0] == '&') return false;
  const unsigned char lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return text.size() == length && length < 4;  // beyond the BMP a character takes two places
}

// U+2800 plus the dot bits, in UTF-8.
void appendPattern(std::string& out, int bits) {
  out += "\xE2\xA0";
  out += static_cast<char>(0x80 | bits);
}

// What the page display shows: rendered from fresh modes, then substituted.
std::string displayText(const char* codes, std::size_t count) {
  state.render.text[0] = '\0';
  startRenderedLine();
  renderCells(codes, count);
  substituteLine();
  return xmlText(state.render.text);
}

bool openTable(TextStream& stream, char (&path)[NameSize], const char* file) {
  copyBounded(path, state.programDir);
  appendBounded(path, file);
  if (stream.open(path, "r")) return true;
  reportProblem("%s: cannot open the braille table, which gives each cell its reading", path);
  return false;
}

bool openReadingTables() {
  findProgramDir(state.programDir, sizeof state.programDir);
  return openTable(state.cellTableFile, state.cellTablePath, "TENJI.DAT") &&
         openTable(state.zen2zenFile, state.zen2zenPath, "ZEN2ZEN.DAT");
}

// Everything of one export that every sheet uses.
struct Drawing {
  const HtmlExportOptions* options = nullptr;
  CellGeometry cell;
  long pages = 0;        // of the whole book
  long badBytes = 0;
  std::vector<std::string> columnX;  // "x" of each column's middle, grown as sheets need
  std::array<std::string, CellPatterns> readings;  // by the dot bits drawn
  std::string out;       // the sheet being written
};

// The dot bits a code byte is drawn with (mirrored on the writing side), or BadCell.
int drawnDots(const Drawing& d, unsigned char code) {
  const int bits = dotsOfCode(code);
  if (bits < 0) return BadCell;
  return d.options->mirror ? mirroredDots(bits) : bits;
}

void writeText(const std::string& text) { state.textFile.write(text.data(), text.size()); }

std::string paperCss(Paper paper, int& areaWidth, int& areaHeight) {
  const int width = paper == Paper::B5 ? 18200 : 21000;  // B5 as in Japan: JIS, 182 x 257 mm
  const int height = paper == Paper::B5 ? 25700 : 29700;
  areaWidth = width - 2000;
  areaHeight = height - 2000;
  return "@page{size:" + mm(width) + "mm " + mm(height) + "mm;margin:10mm}\n";
}

void writeHead(const Drawing& d, long sheetHeight) {
  int areaWidth = 0, areaHeight = 0;
  const std::string page = paperCss(d.options->paper, areaWidth, areaHeight);
  const CellGeometry& c = d.cell;
  writeText(
      "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width\">\n<title>" +
      xmlText(fileNameOf(d.options->basePath, false)) + "</title>\n<style>\n" + page +
      "html{background:#e8e8e8;color:#000;font-family:sans-serif}\n"
      "body{margin:0;padding:4mm}\n"
      "header h1{font-size:5mm;margin:0}\n"
      ".about{font-size:3.5mm;margin:1mm 0 4mm}\n"
      ".sheet{content-visibility:auto;contain-intrinsic-size:auto " + mm(sheetHeight) + "mm;"
      "background:#fff;margin:0 0 6mm;padding:2mm;width:max-content;break-after:page}\n"
      ".sheet:last-of-type{break-after:auto}\n"
      ".sheet h2{font-size:3.5mm;font-weight:normal;margin:0 0 1mm}\n"
      "svg.page{display:block}\n"
      ".x{fill:none;stroke:#c00000;stroke-width:.3}\n"
      ".r,.f{fill:none;stroke-width:" + mm(2 * c.radius) + ";stroke-linecap:round}\n"
      ".r{stroke:#000}\n"
      ".f{stroke:#d4d4d4;stroke-dasharray:0 " + mm(c.width) + "}\n"
      ".k{font-size:" + mm(c.fontSize) + "px;text-anchor:middle;fill:#333}\n"
      ".pl{fill:#fff2c0}\n"
      ".m{font-size:2px;fill:#555}\n"
      ".e{text-anchor:end}\n"
      ".text{font-size:3.5mm;margin:2mm 0 0;padding-left:8mm}\n"
      ".text .dots{margin-left:1em;color:#555}\n"
      "@media print{html{background:none}body{padding:0}header{font-size:3mm}"
      ".about{margin:0 0 1mm}.sheet{margin:0;padding:0;content-visibility:visible}"
      ".text{display:none}"
      "svg.page{width:auto;height:auto;max-width:" + mm(areaWidth) + "mm;max-height:" +
      mm(areaHeight - 1000) + "mm}"
      ".sheet:first-of-type svg.page{max-height:" + mm(areaHeight - 2200) + "mm}}\n"
      "</style>\n</head>\n<body>\n");
}

// Readings of every dot pattern as drawn (mirrored on the writing side: the reading is
// the cell's own), escaped; each is one character where the line's text can place it.
void takeReadings(Drawing& d) {
  for (int drawn = 0; drawn < CellPatterns; ++drawn) {
    const char code = CodeOfDots[d.options->mirror ? mirroredDots(drawn) : drawn];
    d.readings[static_cast<std::size_t>(drawn)] = displayText(&code, 1);
  }
}

std::string layoutCode() {
  char code[16];
  std::snprintf(code, sizeof code, "%02d%02d", state.place.cellsPerLine, state.place.linesPerPage);
  return code;
}

void writeAbout(const Drawing& d, long first, long last) {
  std::string about = "<header><h1>" + xmlText(fileNameOf(d.options->basePath, false)) +
                      "</h1>\n<p class=\"about\">レイアウト " + layoutCode() + " (1 行 " +
                      std::to_string(state.place.cellsPerLine) + " マス, 1 ページ " +
                      std::to_string(state.place.linesPerPage) + " 行), " + std::to_string(d.pages) + " ページ";
  if (first != 1 || last != d.pages) {
    about += "; ここには " + std::to_string(first) + "〜" + std::to_string(last) + " ページ";
  }
  if (d.options->mirror) about += "; 書く面 (点字器で打つ向き)";
  about += "</p></header>\n";
  writeText(about);
}

const std::string& columnX(Drawing& d, long column) {
  while (static_cast<long>(d.columnX.size()) <= column) {
    d.columnX.push_back(mm(static_cast<long>(d.columnX.size()) * d.cell.width + d.cell.width / 2));
  }
  return d.columnX[static_cast<std::size_t>(column)];
}

void reportBadBytes(Drawing& d, long page, long line, const std::string& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(cells[i]);
    if (dotsOfCode(c) >= 0) continue;
    ++d.badBytes;
    reportFinding("%s: page %ld, line %ld, column %zu: byte 0x%02X is no braille code character",
                  d.options->basePath, page + 1, line + 1, i + 1, c);
  }
}

// The cells of one line as the sheet shows them, left to right.
std::string linePatterns(const Drawing& d, const std::string& cells) {
  std::string patterns;
  patterns.reserve(cells.size() * 3);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const unsigned char code = static_cast<unsigned char>(d.options->mirror ? cells[cells.size() - 1 - i] : cells[i]);
    const int symbol = drawnDots(d, code);
    appendPattern(patterns, symbol == BadCell ? 0 : symbol);
  }
  return patterns;
}

// A signed length for a relative path step: "-2.5", or " 2.5" after a number.
void appendStep(std::string& out, long hundredths) {
  if (hundredths < 0) {
    out += '-';
    out += mm(-hundredths);
  } else {
    out += ' ';
    out += mm(hundredths);
  }
}

// A line: all six dot places of its cells, faint, as one path of six strokes dashed a
// dot a cell; the raised dots over them as one path of zero-length strokes with round
// caps, a dot each; the readings as one text whose characters are placed a cell each.
// (A <use> of a symbol a cell costs the browser a copied tree a cell, and a pattern fill
// makes printing crawl: seconds, minutes for a book.)
void drawLine(Drawing& d, const std::string& cells, long line, long columns) {
  const CellGeometry& c = d.cell;
  std::string& out = d.out;
  const long count = static_cast<long>(cells.size());
  out += "<g transform=\"translate(" + mm(Gutter) + "," + mm(TopRoom + line * c.height) + ")\">";
  if (count == 0) {
    out += "</g>\n";
    return;
  }
  const long start = d.options->mirror ? columns - count : 0;  // the writing side ends at the right
  out += "<path class=\"f\" d=\"";
  for (int dot = 0; dot < 6; ++dot) {
    out += "M" + mm(start * c.width + c.dotX[dot / 3]) + " " + mm(c.dotY[dot % 3]) + "h" + mm((count - 1) * c.width);
  }
  out += "\"/>";
  std::string dots, texts, places, bad;
  long atX = 0, atY = 0;
  bool first = true;
  for (long i = 0; i < count; ++i) {
    const int symbol = drawnDots(d, static_cast<unsigned char>(cells[static_cast<std::size_t>(i)]));
    const long column = d.options->mirror ? columns - 1 - i : i;
    const long left = column * c.width;
    if (symbol == BadCell) {
      bad += "<rect class=\"x\" x=\"" + mm(left + 20) + "\" y=\".2\" width=\"" + mm(c.width - 40) + "\" height=\"" +
             mm(c.height - 40) + "\"/>";
      continue;
    }
    for (int dot = 0; dot < 6; ++dot) {
      if ((symbol & (1 << dot)) == 0) continue;
      const long x = left + c.dotX[dot / 3], y = c.dotY[dot % 3];
      if (first) {
        dots += "M" + mm(x) + " " + mm(y);
        first = false;
      } else {
        dots += 'm';
        const std::size_t mark = dots.size();
        appendStep(dots, x - atX);
        if (dots[mark] == ' ') dots.erase(mark, 1);  // no blank right after the command
        appendStep(dots, y - atY);
      }
      dots += "h0";
      atX = x;
      atY = y;
    }
    const std::string& reading = d.readings[static_cast<std::size_t>(symbol)];
    if (isOneCharacter(reading)) {
      if (!places.empty()) places += ' ';
      places += columnX(d, column);
      texts += reading;
    } else if (!reading.empty()) {
      bad += "<text class=\"k\" x=\"" + columnX(d, column) + "\" y=\"" + mm(c.textY) + "\">" + reading + "</text>";
    }
  }
  if (!dots.empty()) out += "<path class=\"r\" d=\"" + dots + "\"/>";
  if (!texts.empty()) out += "<text class=\"k\" x=\"" + places + "\" y=\"" + mm(c.textY) + "\">" + texts + "</text>";
  out += bad;
  out += "</g>\n";
}

void writeSheet(Drawing& d, long page, const std::vector<std::string>& lines) {
  long columns = state.place.cellsPerLine;
  for (const std::string& cells : lines) columns = std::max(columns, static_cast<long>(cells.size()));
  const long width = Gutter + columns * d.cell.width + Edge;
  const long height = TopRoom + state.place.linesPerPage * d.cell.height + Edge;
  const std::string number = std::to_string(page + 1);
  std::string& out = d.out;
  out.clear();
  out += "<section class=\"sheet\" id=\"p" + number + "\" data-page=\"" + number + "\" aria-labelledby=\"h" +
         number + "\">\n<h2 id=\"h" + number + "\">ページ " + number + " / " + std::to_string(d.pages);
  if (d.options->mirror) out += " · 書く面: 右から左へ, 1 2 3 の点と 4 5 6 の点を入れ替えて";
  out += "</h2>\n<svg class=\"page\" width=\"" + mm(width) + "mm\" height=\"" + mm(height) + "mm\" viewBox=\"0 0 " +
         mm(width) + " " + mm(height) + "\" aria-hidden=\"true\">\n";
  // The page line is line 0 of every page.
  out += "<rect class=\"pl\" x=\"" + mm(Gutter) + "\" y=\"" + mm(TopRoom) + "\" width=\"" +
         mm(columns * d.cell.width) + "\" height=\"" + mm(d.cell.height) + "\"/><text class=\"m e\" x=\"" +
         mm(Gutter - 150) + "\" y=\"" + mm(TopRoom + d.cell.height / 2 + 70) +
         "\">ページ行</text><text class=\"m e\" x=\"" + mm(Gutter + columns * d.cell.width) + "\" y=\"" +
         mm(TopRoom - 180) + "\">ページ " + number + "</text>\n";
  for (std::size_t line = 0; line < lines.size(); ++line) {
    drawLine(d, lines[line], static_cast<long>(line), columns);
  }
  out += "</svg>\n<ol class=\"text\">\n";
  for (const std::string& cells : lines) {
    out += "<li>";
    if (!d.options->mirror) {
      out += "<span class=\"kana\">" + displayText(cells.data(), cells.size()) + "</span>";
    }
    out += "<span class=\"dots\">" + linePatterns(d, cells) + "</span></li>\n";
  }
  out += "</ol>\n</section>\n";
  writeText(out);
}

// The stray 0x1A bytes are told here, where every line passes once.
long countLines(const char* path) {
  long lines = 0;
  forEachBaseLine([&](const BaseLine& line) {
    reportStrayEndMarks(path, line.page + 1, line.lineInPage + 1, line.strayEndMarks);
    ++lines;
    return true;
  });
  return lines;
}

bool checkRange(const HtmlExportOptions& options, long pages, long& first, long& last) {
  first = options.firstPage;
  last = options.lastPage == 0 ? pages : options.lastPage;
  if (last <= pages && first <= last) return true;
  reportProblem("%s: pages %ld-%ld lie outside the book, which has %ld page%s", options.basePath, first, last,
                pages, pages == 1 ? "" : "s");
  return false;
}

bool createHtml(const HtmlExportOptions& options) {
  if (isSameFile(options.basePath, options.htmlPath) || std::strcmp(options.basePath, options.htmlPath) == 0) {
    reportProblem("%s: is the BASE file itself; not written", options.htmlPath);
    return false;
  }
  if (!holdToolOutputs({options.htmlPath})) return false;
  if (!openToolOutput(state.textFile, options.htmlPath, "w")) {
    reportProblem("%s: cannot create the HTML file", options.htmlPath);
    return false;
  }
  return true;
}

bool finishHtml(const char* path) {
  // A cut page would show a book that ends early: the old file stays instead.
  if (finishToolOutput(state.textFile, true)) return true;
  reportProblem("%s: cannot write the HTML file", path);
  return false;
}

// Reads the body once more, a page at a time, and writes the sheets of the range.
void writeSheets(Drawing& d, long first, long last) {
  std::vector<std::string> lines;
  long page = -1;
  forEachBaseLine([&](const BaseLine& line) {
    if (line.page != page) {
      if (page + 1 >= first && page + 1 <= last) writeSheet(d, page, lines);
      lines.clear();
      page = line.page;
    }
    if (line.page + 1 > last) return false;
    if (line.page + 1 < first) return true;
    reportBadBytes(d, line.page, line.lineInPage, line.cells);
    lines.push_back(line.cells);
    return true;
  });
  if (page + 1 >= first && page + 1 <= last && !lines.empty()) writeSheet(d, page, lines);
}

}  // namespace

bool parseCellSize(const char* text, int& width, int& height) {
  int values[2] = {};
  const char* at = text;
  for (int i = 0; i < 2; ++i) {
    long whole = 0;
    int digits = 0;
    for (; *at >= '0' && *at <= '9' && whole <= MaxCellSize; ++at, ++digits) whole = whole * 10 + (*at - '0');
    long hundredths = whole * 100;
    if (*at == '.') {
      ++at;
      int decimals = 0;
      for (int scale = 10; *at >= '0' && *at <= '9'; ++at, ++decimals, scale /= 10) {
        if (decimals == 2) return false;
        hundredths += (*at - '0') * scale;
        ++digits;
      }
      if (decimals == 0) return false;
    }
    if (digits == 0 || hundredths <= 0 || hundredths > MaxCellSize) return false;
    values[i] = static_cast<int>(hundredths);
    if (i == 0 && *at++ != ',') return false;
  }
  if (*at != '\0') return false;
  width = values[0];
  height = values[1];
  return true;
}

// A number beyond a long names no page: it is refused as written, never read as the largest.
bool parsePageRange(const char* text, long& first, long& last) {
  if (*text < '0' || *text > '9') return false;
  const DecimalText from = scanDecimal(text);
  const std::optional<long> a = from.as<long>();
  if (!a.has_value()) return false;
  first = last = *a;
  if (*from.end != '\0') {
    if (*from.end != '-' || from.end[1] < '0' || from.end[1] > '9') return false;
    const DecimalText to = scanDecimal(from.end + 1);
    const std::optional<long> b = to.as<long>();
    if (!b.has_value() || *to.end != '\0') return false;
    last = *b;
  }
  return first >= 1 && first <= last;
}

int exportHtml(const HtmlExportOptions& options) {
  resetFindings();
  Drawing d;
  d.options = &options;
  d.cell = geometryOf(options.cellWidth, options.cellHeight);
  if (!openBaseToRead(options.basePath)) {
    closeAllStreams();
    return 1;
  }
  const long lines = countLines(options.basePath);
  if (lines == 0) {
    reportProblem("%s: the book has no lines, so no page to draw; %s not written", options.basePath,
                  options.htmlPath);
    closeAllStreams();
    return 1;
  }
  d.pages = (lines + state.place.linesPerPage - 1) / state.place.linesPerPage;
  long first = 0, last = 0;
  if (!checkRange(options, d.pages, first, last) || !openReadingTables() || !createHtml(options)) {
    closeAllStreams();
    return 1;
  }
  writeHead(d, TopRoom + state.place.linesPerPage * d.cell.height + Edge + 1200);
  writeAbout(d, first, last);
  takeReadings(d);
  writeSheets(d, first, last);
  writeText("</body>\n</html>\n");
  reportHiddenFindings(options.basePath);
  state.brailleFile.close();
  if (!finishHtml(options.htmlPath)) return 1;
  const long sheets = last - first + 1;
  reportResult("%s: %ld sheet%s of %d cells and %d lines%s\n", options.htmlPath, sheets, sheets == 1 ? "" : "s",
               state.place.cellsPerLine, state.place.linesPerPage, options.mirror ? ", the writing side" : "");
  return 0;
}
