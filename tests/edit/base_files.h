// tests/edit/base_files.h - small BASE files for the editor's tests, and where a cell shows.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace edit_test {

constexpr int Margin = 3;        // the line number and kind before the cells
constexpr int FirstLineRow = 1;  // the page's first line, under the header row

inline int cellCol(int cell) { return Margin + 2 * cell; }

inline std::string header(int cells, int lines, long pages) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%04ld%02d%02d", pages, cells, lines);
  return std::string(504, ' ') + digits + "\r\n";
}

// A BASE file of the body lines, each closed by CR LF, with its true page count.
inline std::string baseFile(int cells, int lines, const std::vector<std::string>& body) {
  std::string bytes;
  for (const std::string& line : body) bytes += line + "\r\n";
  const long count = static_cast<long>(body.size());
  return header(cells, lines, count == 0 ? 1 : (count + lines - 1) / lines) + bytes;
}

}  // namespace edit_test
