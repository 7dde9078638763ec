// pagefile/gathered_text.h - a page writer's bytes kept in memory ("\n" line ends), or
// only counted: what a cell writer writes into when the pages are laid out before a file
// takes them, or only to learn where each line falls.
#pragma once

#include <cstddef>
#include <string>

class GatheredText {
 public:
  explicit GatheredText(bool keep) : keep_(keep) {}

  bool write(const char* data, std::size_t size) {
    if (keep_) text_.append(data, size);
    return true;
  }
  long tell() const { return static_cast<long>(text_.size()); }
  // Never a file: no open line can be handed on to it.
  unsigned long openSerial() const { return 0; }

  const std::string& text() const { return text_; }
  std::string take() {
    std::string taken;
    taken.swap(text_);
    return taken;
  }

 private:
  const bool keep_;
  std::string text_;
};
