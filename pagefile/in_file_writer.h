// pagefile/in_file_writer.h - cells typed inside a BASE file, over the cells there (the
// editor after browsing).
//
// Cells take the place of cells, and a cell that meets a line end goes in before it, so
// that no line end and no line after the typed cells moves: a line break, a wrap and a due
// page line step over to the start of the next line instead of writing one. Once the end
// of the file is met the writer is done, and writing goes on there at the end of the file.
#pragma once

#include <cstring>
#include <string>

#include "platform/text_stream.h"
#include "pagefile/insert_bytes.h"

class InFileWriter {
 public:
  // Inactive: the stream stands at the end of the file.
  InFileWriter() = default;
  // Active from the stream's place in file.
  explicit InFileWriter(TextStream& file) : file_(&file), at_(file.tell()) {}

  // Still inside the file: the cells written go over the file's cells.
  bool active() const { return file_ != nullptr; }

  // Over the cell at the place, or into the line before its end, counted into cell;
  // false at the end of the file (the writer is then done).
  bool placeOver(char byte, int& cell) {
    if (inserted_.empty()) {
      char found = 0;
      if (file_->readStoredBytes(at_, &found, 1) != 1) {
        reachEnd();
        return false;
      }
      if (found != '\r' && found != '\n') {
        file_->writeStoredBytes(at_, &byte, 1);
        ++at_;
        ++cell;
        return true;
      }
      insertAt_ = at_;
    }
    inserted_ += byte;  // stored with the rest of the file behind it, once the line is done
    ++cell;
    return true;
  }

  // Moves behind the next line end, the cells passed counted into cell. At the end of the
  // file, with no line end left, false: the cells passed belong to the open last line, and
  // writing goes on there (the writer is then done). Behind the file's last line end the
  // writer is done too, and the next line is the one begun at the end.
  bool stepOverLine(int& cell) {
    storeInserted(cell);
    char chunk[512];
    for (;;) {
      const long got = file_->readStoredBytes(at_, chunk, sizeof chunk);
      if (got <= 0) break;
      const void* end = std::memchr(chunk, '\n', static_cast<std::size_t>(got));
      if (end != nullptr) {
        at_ += static_cast<const char*>(end) - chunk + 1;
        char next = 0;
        if (file_->readStoredBytes(at_, &next, 1) != 1) reachEnd();
        return true;
      }
      for (long i = 0; i < got; ++i) cell += chunk[i] != '\r';
      at_ += got;
    }
    reachEnd(cell);
    return false;
  }

  // The cells still waiting go in, and the stream is left at the place.
  void finish(int& cell) {
    if (!active()) return;
    storeInserted(cell);
    file_->seek(at_);
  }

 private:
  // The cells that go in before a line end, the rest of the file behind them; when they
  // cannot be stored the place stays before the line end.
  void storeInserted(int& cell) {
    if (inserted_.empty()) return;
    if (insertStoredBytes(insertAt_, inserted_)) {
      at_ = insertAt_ + static_cast<long>(inserted_.size());
    } else {
      cell -= static_cast<int>(inserted_.size());
      at_ = insertAt_;
    }
    inserted_.clear();
  }

  void reachEnd(int& cell) {
    storeInserted(cell);
    file_->seek(at_);
    file_ = nullptr;
  }
  // At a first cell nothing is waiting to go in.
  void reachEnd() {
    int unchanged = 0;
    reachEnd(unchanged);
  }

  TextStream* file_ = nullptr;  // the file written inside; null once the end is met
  long at_ = 0;                 // where the next byte goes
  long insertAt_ = 0;           // the line end that inserted_ goes in before
  std::string inserted_;        // cells waiting to go in before that line end
};
