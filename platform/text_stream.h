// platform/text_stream.h - buffered DOS text-mode file streams over POSIX files.
//
// Written "\n" is stored as CR LF; on reading every CR is dropped and a byte 0x1A ends
// the file (a reader of page files may pass over one that has more bytes behind it). Offsets count stored bytes, so a line end counts two. A failed write sets a
// sticky error flag that stays until the stream is closed or the error is cleared.
#pragma once

#include <climits>
#include <cstddef>

constexpr char DosEndOfFile = 0x1A;  // a text file ends here for every reader, whatever follows

class TextStream {
 public:
  TextStream() = default;
  TextStream(const TextStream&) = delete;
  TextStream& operator=(const TextStream&) = delete;
  ~TextStream();

  // Opens with mode "r", "r+", "w" or "w+" (stdio meaning); false when the file cannot be opened.
  // With lock the stream holds an exclusive advisory lock (flock) on the file until it is
  // closed; when another process holds one the open fails with errno EWOULDBLOCK, and a
  // "w" mode has not emptied the file.
  bool open(const char* path, const char* mode, bool lock = false);
  // Opens on a copy of fd (mode "r", "r+", "w" or "w+"; "w" empties the file), which
  // shares fd's lock and offset; fd stays the caller's. False when it cannot be copied.
  bool adopt(int fd, const char* mode);
  // Opens an input to read only: a pipe, a FIFO or a terminal is read to its end at once
  // into a nameless copy (platform/stream_input), so that seeking, the length and a
  // second reading give what a stored file of the same bytes gives.
  bool openInput(const char* path);
  bool isOpen() const { return fd_ >= 0; }
  // True when path names the file this stream has open (by device and inode).
  bool isFile(const char* path) const;
  // Flushes and closes; an empty slot stays empty.
  void close();
  // Both streams open: each takes the other's file, position, buffer and lock, so that a
  // file replaced on disk can go on in the stream that named the old one.
  void swapFiles(TextStream& other);

  // Reads at most limit-1 bytes, up to and including "\n", and NUL-terminates; a longer
  // line comes in pieces. Returns the bytes stored (NUL bytes of the file included), 0
  // with buf empty when nothing is left before the end.
  int readLine(char* buf, int limit);
  // From now on (until the next open) a 0x1A with other bytes behind it no longer ends
  // the file: readLine passes over it and counts it. One with nothing but 0x1A bytes
  // behind it is the file's end mark and still ends it.
  void passStrayEndMarks() { passStrayMarks_ = true; }
  // The stray 0x1A bytes passed over since the last call, which starts the next count.
  long takeStrayEndMarks() {
    const long marks = strayMarks_;
    strayMarks_ = 0;
    return marks;
  }
  // Writes bytes, "\n" stored as CR LF. False once the stream is in error.
  bool write(const char* data, std::size_t size);
  bool writeText(const char* text);
  bool writeByte(char c) { return write(&c, 1); }
  // printf-style write of at most 1023 formatted bytes.
  bool writeFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // The stored bytes at offset, CR included, without moving the stream; returns the
  // count read.
  long readStoredBytes(long offset, char* buf, long size);
  // Stores bytes at offset as they are (no CR added), without moving the stream.
  bool writeStoredBytes(long offset, const char* data, long size);

  bool seek(long offset);
  long tell() const;
  // Length of the file, pending output included.
  long length();
  // Cuts the file to length bytes; the stream position does not move.
  bool truncate(long length);
  bool flush();
  bool hasError() const { return error_; }
  // After a failure has been reported: the stream may write again. What a failed flush
  // could not store is dropped; the stream position is then the caller's to set.
  void clearError();
  // True once anything was written or cut since the open (after swapFiles: in the file taken).
  bool wasWritten() const { return written_; }
  // Different for every open, so that a cache can tell one opened file from the next.
  unsigned long openSerial() const { return openSerial_; }
  // The lowest offset written or cut since the last call (LONG_MAX when none); resets it.
  long takeChangedFrom();

 private:
  enum class Use { Idle, Reading, Writing };
  // Takes fd as the open file, mode as for open().
  void takeDescriptor(int fd, const char* mode);
  bool fillBuffer();
  // At a 0x1A: true when the stream passes over it and any run of them behind it to more bytes.
  bool passEndMarks();
  // Moves the buffered bytes up to the line end, a 0x1A or room stored bytes into out,
  // CR dropped; returns the bytes stored and sets lineEnded when a "\n" was among them.
  std::size_t takeRun(char* out, std::size_t room, bool& lineEnded);
  // Stores data up to and including its first "\n" (as CR LF), or as much as fits before
  // the buffer must be flushed; returns the bytes of data used.
  std::size_t storeRun(const char* data, std::size_t size);
  bool startWriting();
  void dropReadBuffer();

  static constexpr std::size_t BufferSize = 1 << 16;
  int fd_ = -1;
  bool readable_ = false;
  bool writable_ = false;
  bool error_ = false;
  Use use_ = Use::Idle;
  long bufferStart_ = 0;      // file offset of buffer_[0] (or of the stream when idle)
  std::size_t bufferUsed_ = 0;  // bytes in buffer_: read ahead, or written and not yet stored
  std::size_t readPos_ = 0;     // next byte to deliver when reading
  char* buffer_ = nullptr;
  unsigned long openSerial_ = 0;
  long changedFrom_ = 0;  // lowest offset changed since takeChangedFrom()
  bool written_ = false;
  bool passStrayMarks_ = false;  // set by passStrayEndMarks, cleared by the next open
  long strayMarks_ = 0;          // stray 0x1A bytes passed over, not yet taken
};

// Flushes every open stream and standard output.
void flushAllStreams();
// Closes every open stream.
void closeAllStreams();
