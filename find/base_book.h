// find/base_book.h - a BASE file read whole, as lines of cells, for searching and comparing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "find/cell_search.h"

class BaseBook : public CellLines {
 public:
  // Reads the file at path; false with a message (without the file name) in error when
  // it cannot be read or is no BASE file. The file is only read.
  bool read(const std::string& path, std::string& error);
  // The book of a valid header line (no line end) and the text of its "\n"-ended body
  // lines (the last may lack its end).
  static BaseBook fromText(std::string_view header, std::string_view lines);

  std::size_t lineCount() const override { return starts_.size() - 1; }
  std::string_view cells(std::size_t line) const override {
    return std::string_view(body_).substr(starts_[line], starts_[line + 1] - starts_[line]);
  }
  // Line 0 of every page, when every page has a page line there.
  bool isPageLine(std::size_t line) const override {
    return pageLines_ && line % static_cast<std::size_t>(linesPerPage_) == 0;
  }

  int cellsPerLine() const { return cellsPerLine_; }
  int linesPerPage() const { return linesPerPage_; }
  bool hasPageLines() const { return pageLines_; }
  // The 1-based page and line (counted from the page's top) of a body line.
  std::size_t pageOf(std::size_t line) const { return line / static_cast<std::size_t>(linesPerPage_) + 1; }
  std::size_t lineOnPage(std::size_t line) const { return line % static_cast<std::size_t>(linesPerPage_) + 1; }

 private:
  std::string body_;                    // every body line's cells, one after the other
  std::vector<std::size_t> starts_{0};  // where each line begins in body_, and the end
  int cellsPerLine_ = 0;
  int linesPerPage_ = 1;
  bool pageLines_ = false;
};
