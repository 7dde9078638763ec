// platform/byte_file.h - files read as the bytes they store, and files removed.
//
// For formats of their own line ends (BRF: CR, LF or CR LF, form feeds), which a
// text-mode stream would change.
#pragma once

#include <string>

class ByteFile {
 public:
  ByteFile() = default;
  ByteFile(const ByteFile&) = delete;
  ByteFile& operator=(const ByteFile&) = delete;
  ~ByteFile();

  // Opens an existing file for reading; false when it cannot be opened.
  bool open(const char* path);
  // Opens an input that is read ahead or read again: a pipe, a FIFO or a terminal is read
  // to its end at once into a nameless copy (platform/stream_input), so that rewind
  // works as on a stored file.
  bool openInput(const char* path);
  bool isOpen() const { return fd_ >= 0; }
  void close();
  // Back to the first byte.
  bool rewind();
  // True when the open file is a regular file, which can be read again (not a pipe or a
  // device).
  bool isRegular() const;
  // Reads up to size bytes; returns the count, 0 at the end of the file, -1 on a failure.
  long read(unsigned char* buf, long size);

 private:
  int fd_ = -1;
};

// The whole file as it is stored; false when it cannot be opened or read.
bool readWholeFile(const char* path, std::string& bytes);

// Removes the file of that name; false when it could not be removed.
bool removeFile(const char* path);
