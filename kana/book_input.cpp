// kana/book_input.cpp - headings and print page markers in a book's print text.
#include "kana/book_input.h"

#include <cstdlib>

namespace {

constexpr char MarkerOpen[] = "<<p.";
constexpr char MarkerClose[] = ">>";
constexpr int DeepestLevel = 3;
constexpr std::size_t MaxMarkerDigits = 9;

// The number of "#" before the blank that makes a heading, 0 when the line is none.
std::size_t headingMarks(const std::string& line) {
  std::size_t marks = 0;
  while (marks < line.size() && line[marks] == '#') ++marks;
  return marks > 0 && marks < line.size() && line[marks] == ' ' ? marks : 0;
}

std::string withoutTrailingBlanks(const std::string& line) {
  std::size_t end = line.size();
  while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r')) --end;
  return line.substr(0, end);
}

bool isMarkerShape(const std::string& line) {
  const std::string open = MarkerOpen, close = MarkerClose;
  return line.size() >= open.size() + close.size() && line.compare(0, open.size(), open) == 0 &&
         line.compare(line.size() - close.size(), close.size(), close) == 0;
}

bool isBlank(const std::string& line) {
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
    } else if (line.compare(i, 3, "\xE3\x80\x80") == 0) {  // the full-width blank
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

BookInputLine readBookInputLine(const std::string& line, long& lastPrintPage) {
  BookInputLine out;
  if (isBlank(line)) {
    out.kind = BookInputKind::Blank;
    return out;
  }
  if (const std::size_t marks = headingMarks(line); marks > 0) {
    out.kind = BookInputKind::Heading;
    out.level = static_cast<int>(marks);
    out.text = line.substr(marks + 1);
    if (out.level > DeepestLevel) {
      out.problem = "a heading of level " + std::to_string(out.level) + "; written as level 3";
      out.level = DeepestLevel;
    }
    return out;
  }
  const std::string marker = withoutTrailingBlanks(line);
  out.text = line;
  if (!isMarkerShape(marker)) return out;
  const std::string digits = marker.substr(4, marker.size() - 6);
  if (digits.empty() || digits.size() > MaxMarkerDigits || digits.find_first_not_of("0123456789") != std::string::npos) {
    out.problem = "the print page marker " + marker + " holds no page number; kept as text";
    return out;
  }
  const long page = std::strtol(digits.c_str(), nullptr, 10);
  if (page <= lastPrintPage) {
    out.problem = "the print page marker " + marker + " goes back from page " + std::to_string(lastPrintPage) +
                  "; kept as text";
    return out;
  }
  out.kind = BookInputKind::PrintPage;
  out.printPage = page;
  lastPrintPage = page;
  return out;
}

bool isBookMarkup(const std::string& line) {
  if (headingMarks(line) > 0) return true;
  return isMarkerShape(withoutTrailingBlanks(line));
}
