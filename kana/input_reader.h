// kana/input_reader.h - the print text file, line by line, as UTF-8.
#pragma once

#include <string>
#include <vector>

#include "kana/encoding.h"
#include "platform/byte_file.h"

enum class InputEncoding { Auto, Utf8, ShiftJis, EucJp };

// "UTF-8", "Shift-JIS", "EUC-JP": the encoding as messages name it.
const char* encodingName(InputEncoding encoding);

class InputReader {
 public:
  InputReader() = default;
  InputReader(const InputReader&) = delete;
  InputReader& operator=(const InputReader&) = delete;

  // Opens the file; Auto reads it once to tell UTF-8 (a BOM, or valid throughout), then
  // EUC-JP (valid throughout), from CP932. False when it cannot be opened or read.
  bool open(const char* path, InputEncoding encoding);
  bool isUtf8() const { return encoding_ == InputEncoding::Utf8; }
  InputEncoding encoding() const { return encoding_; }

  // The next line without its line end (LF, CR LF or CR), decoded; bytes that form no
  // character are left out and listed in bad. False at the end of the file.
  bool nextLine(std::string& line, std::vector<BadByte>& bad);
  // Back to the first line, for a second reading; false (and readFailed) when it cannot.
  bool rewind();
  long lineNumber() const { return lineNumber_; }
  bool readFailed() const { return failed_; }

 private:
  bool readRawLine(std::string& raw);
  bool fill();
  // Reads the whole file once: true when every line passes valid; then back to the start.
  bool allLines(bool (*valid)(std::string_view line));

  ByteFile file_;
  InputEncoding encoding_ = InputEncoding::Utf8;
  bool failed_ = false;
  long lineNumber_ = 0;
  std::vector<char> buffer_ = std::vector<char>(1 << 16);
  std::size_t begin_ = 0, end_ = 0;
  bool eof_ = false;
  bool skipLf_ = false;  // the last line ended at a CR: an LF right behind it belongs to it
};

// Decides the encoding from the bytes alone (for tests and the fuzzer): a BOM or valid
// UTF-8 throughout is UTF-8.
bool looksLikeUtf8(const std::string& bytes);
