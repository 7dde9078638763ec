// platform/text_stream.cpp - DOS text-mode streams: CR LF out, CR dropped and 0x1A as end in.
#include "platform/text_stream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/console.h"
#include "platform/open_guard.h"
#include "platform/stream_input.h"
#include "platform/write_all.h"

namespace {

unsigned long nextOpenSerial = 1;
constexpr int MaxOpenStreams = 32;
TextStream* openStreams[MaxOpenStreams] = {};

void registerStream(TextStream* stream) {
  for (TextStream*& slot : openStreams) {
    if (slot == nullptr) {
      slot = stream;
      return;
    }
  }
}

void unregisterStream(TextStream* stream) {
  for (TextStream*& slot : openStreams) {
    if (slot == stream) slot = nullptr;
  }
}

}  // namespace

TextStream::~TextStream() { close(); }

bool TextStream::open(const char* path, const char* mode, bool lock) {
  close();
  int flags = 0;
  const bool update = std::strchr(mode, '+') != nullptr;
  switch (mode[0]) {
    case 'r': flags = update ? O_RDWR : O_RDONLY; break;
    case 'w': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    default: return false;
  }
  if (!isOpenAllowed(path, mode)) return false;
  // A locked open empties the file only once the lock is held.
  const bool truncateAfterLock = lock && (flags & O_TRUNC) != 0;
  const int fd = ::open(path, (truncateAfterLock ? flags & ~O_TRUNC : flags) | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat info;
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return false;
  }
  if (lock && (::flock(fd, LOCK_EX | LOCK_NB) != 0 || (truncateAfterLock && S_ISREG(info.st_mode) &&
                                                       ::ftruncate(fd, 0) != 0))) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return false;
  }
  takeDescriptor(fd, mode);
  return true;
}

bool TextStream::adopt(int fd, const char* mode) {
  close();
  if (mode[0] != 'r' && mode[0] != 'w') return false;
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return false;
  if ((mode[0] == 'w' && ::ftruncate(copy, 0) != 0) || ::lseek(copy, 0, SEEK_SET) != 0) {
    const int error = errno;
    ::close(copy);
    errno = error;
    return false;
  }
  takeDescriptor(copy, mode);
  return true;
}

bool TextStream::openInput(const char* path) {
  close();
  const int fd = openInputToRead(path);
  if (fd < 0) return false;
  struct stat info;
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return false;
  }
  takeDescriptor(fd, "r");
  return true;
}

void TextStream::takeDescriptor(int fd, const char* mode) {
  const bool update = std::strchr(mode, '+') != nullptr;
  if (buffer_ == nullptr) buffer_ = new char[BufferSize];
  fd_ = fd;
  readable_ = mode[0] == 'r' || update;
  writable_ = mode[0] == 'w' || update;
  error_ = false;
  use_ = Use::Idle;
  bufferStart_ = 0;
  bufferUsed_ = 0;
  readPos_ = 0;
  openSerial_ = nextOpenSerial++;
  changedFrom_ = 0;
  written_ = false;
  passStrayMarks_ = false;
  strayMarks_ = 0;
  registerStream(this);
}

bool TextStream::isFile(const char* path) const {
  struct stat open, named;
  if (fd_ < 0 || ::fstat(fd_, &open) != 0 || ::stat(path, &named) != 0) return false;
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

void TextStream::close() {
  if (fd_ < 0) return;
  flush();
  ::close(fd_);
  fd_ = -1;
  unregisterStream(this);
  delete[] buffer_;
  buffer_ = nullptr;
}

void TextStream::swapFiles(TextStream& other) {
  // Both are registered as open already; only what they hold changes hands.
  std::swap(fd_, other.fd_);
  std::swap(readable_, other.readable_);
  std::swap(writable_, other.writable_);
  std::swap(error_, other.error_);
  std::swap(use_, other.use_);
  std::swap(bufferStart_, other.bufferStart_);
  std::swap(bufferUsed_, other.bufferUsed_);
  std::swap(readPos_, other.readPos_);
  std::swap(buffer_, other.buffer_);
  std::swap(openSerial_, other.openSerial_);
  std::swap(changedFrom_, other.changedFrom_);
  std::swap(written_, other.written_);
  std::swap(passStrayMarks_, other.passStrayMarks_);
  std::swap(strayMarks_, other.strayMarks_);
}

void TextStream::clearError() {
  if (fd_ < 0) return;
  error_ = false;
  if (use_ == Use::Writing) {  // bytes a failed flush left behind are not kept
    bufferUsed_ = 0;
    use_ = Use::Idle;
  }
}

bool TextStream::fillBuffer() {
  bufferStart_ += static_cast<long>(bufferUsed_);
  bufferUsed_ = 0;
  readPos_ = 0;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_, BufferSize);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bufferUsed_ = static_cast<std::size_t>(got);
    return true;
  }
}

void TextStream::dropReadBuffer() {
  if (use_ != Use::Reading) return;
  bufferStart_ += static_cast<long>(readPos_);
  bufferUsed_ = 0;
  readPos_ = 0;
  ::lseek(fd_, bufferStart_, SEEK_SET);
  use_ = Use::Idle;
}

int TextStream::readLine(char* buf, int limit) {
  buf[0] = '\0';
  if (fd_ < 0 || !readable_ || limit < 2) return 0;
  if (use_ == Use::Writing && !flush()) return 0;
  if (use_ == Use::Idle) {
    ::lseek(fd_, bufferStart_, SEEK_SET);
    bufferUsed_ = 0;
    readPos_ = 0;
    use_ = Use::Reading;
  }
  std::size_t count = 0;
  const std::size_t room = static_cast<std::size_t>(limit) - 1;
  bool lineEnded = false;
  while (count < room && !lineEnded) {
    if (readPos_ == bufferUsed_ && !fillBuffer()) break;
    // Unless it is passed over, it stays unread: every later read ends here too.
    if (buffer_[readPos_] == DosEndOfFile && !passEndMarks()) break;
    count += takeRun(buf + count, room - count, lineEnded);
  }
  buf[count] = '\0';
  return static_cast<int>(count);
}

bool TextStream::passEndMarks() {
  if (!passStrayMarks_) return false;
  long marks = 0;
  for (;;) {
    while (readPos_ < bufferUsed_ && buffer_[readPos_] == DosEndOfFile) {
      ++readPos_;
      ++marks;
    }
    if (readPos_ < bufferUsed_) break;
    if (!fillBuffer()) return false;  // only end marks to the end of the file
  }
  strayMarks_ += marks;
  return true;
}

std::size_t TextStream::takeRun(char* out, std::size_t room, bool& lineEnded) {
  const char* run = buffer_ + readPos_;
  // At most room bytes are looked at, so the CR bytes among them only leave room unused.
  std::size_t size = bufferUsed_ - readPos_ < room ? bufferUsed_ - readPos_ : room;
  if (const void* end = std::memchr(run, '\n', size)) {
    size = static_cast<std::size_t>(static_cast<const char*>(end) - run) + 1;
    lineEnded = true;
  }
  if (const void* stop = std::memchr(run, DosEndOfFile, size)) {
    size = static_cast<std::size_t>(static_cast<const char*>(stop) - run);
    lineEnded = false;
  }
  readPos_ += size;
  std::size_t stored = 0;
  while (size > 0) {
    const void* cr = std::memchr(run, '\r', size);
    const std::size_t kept = cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - run) : size;
    std::memcpy(out + stored, run, kept);
    stored += kept;
    const std::size_t passed = cr != nullptr ? kept + 1 : kept;  // the CR itself is dropped
    run += passed;
    size -= passed;
  }
  return stored;
}

bool TextStream::startWriting() {
  if (fd_ < 0 || !writable_ || error_) {
    error_ = true;
    return false;
  }
  if (use_ == Use::Reading) dropReadBuffer();
  if (use_ == Use::Idle) {
    bufferUsed_ = 0;
    use_ = Use::Writing;
  }
  written_ = true;
  return true;
}

bool TextStream::write(const char* data, std::size_t size) {
  if (!startWriting()) return false;
  const long at = tell();
  if (at < changedFrom_) changedFrom_ = at;
  while (size > 0) {
    if (bufferUsed_ + 2 > BufferSize && !flush()) return false;  // room for a CR LF
    if (use_ == Use::Idle) use_ = Use::Writing;
    const std::size_t used = storeRun(data, size);
    data += used;
    size -= used;
  }
  return !error_;
}

std::size_t TextStream::storeRun(const char* data, std::size_t size) {
  // Plain bytes fill the buffer but for its last byte, as many as a byte at a time would.
  const std::size_t plainRoom = BufferSize - bufferUsed_ - 1;
  const std::size_t look = size < plainRoom ? size : plainRoom;
  const void* end = std::memchr(data, '\n', look);
  const std::size_t plain = end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - data) : look;
  std::memcpy(buffer_ + bufferUsed_, data, plain);
  bufferUsed_ += plain;
  if (end == nullptr) return plain;
  buffer_[bufferUsed_++] = '\r';  // plain < plainRoom, so both bytes fit
  buffer_[bufferUsed_++] = '\n';
  return plain + 1;
}

bool TextStream::writeText(const char* text) { return write(text, std::strlen(text)); }

bool TextStream::writeFormat(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (length < 0) return false;
  const std::size_t size = static_cast<std::size_t>(length) < sizeof text ? length : sizeof text - 1;
  return write(text, size);
}

bool TextStream::flush() {
  if (fd_ < 0) return false;
  if (use_ != Use::Writing) return !error_;
  ::lseek(fd_, bufferStart_, SEEK_SET);
  if (!writeAllBytes(fd_, buffer_, bufferUsed_)) error_ = true;
  bufferStart_ += static_cast<long>(bufferUsed_);
  bufferUsed_ = 0;
  use_ = Use::Idle;
  return !error_;
}

long TextStream::readStoredBytes(long offset, char* buf, long size) {
  if (fd_ < 0 || !readable_ || offset < 0 || size <= 0) return 0;
  if (use_ == Use::Writing) flush();
  long total = 0;
  while (total < size) {
    const ssize_t got = ::pread(fd_, buf + total, static_cast<std::size_t>(size - total), offset + total);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    total += got;
  }
  return total;
}

bool TextStream::writeStoredBytes(long offset, const char* data, long size) {
  if (offset < 0 || size < 0) return false;
  const long position = tell();
  if (!startWriting() || !flush()) return false;
  if (offset < changedFrom_) changedFrom_ = offset;
  long done = 0;
  while (done < size) {
    const ssize_t put = ::pwrite(fd_, data + done, static_cast<std::size_t>(size - done), offset + done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      error_ = true;
      break;
    }
    done += put;
  }
  bufferStart_ = position;  // the stream stays where it was
  return !error_;
}

bool TextStream::seek(long offset) {
  if (fd_ < 0 || offset < 0) return false;
  if (use_ == Use::Writing) flush();
  use_ = Use::Idle;
  bufferStart_ = offset;
  bufferUsed_ = 0;
  readPos_ = 0;
  return true;
}

long TextStream::tell() const {
  if (fd_ < 0) return -1;
  switch (use_) {
    case Use::Reading: return bufferStart_ + static_cast<long>(readPos_);
    case Use::Writing: return bufferStart_ + static_cast<long>(bufferUsed_);
    case Use::Idle: break;
  }
  return bufferStart_;
}

long TextStream::length() {
  if (fd_ < 0) return -1;
  if (use_ == Use::Writing) flush();
  struct stat info;
  if (::fstat(fd_, &info) != 0) return -1;
  return static_cast<long>(info.st_size);
}

bool TextStream::truncate(long newLength) {
  if (fd_ < 0 || !writable_ || newLength < 0) return false;
  const long position = tell();
  if (use_ == Use::Writing) flush();
  if (use_ == Use::Reading) {
    use_ = Use::Idle;
    bufferStart_ = position;
    bufferUsed_ = 0;
    readPos_ = 0;
  }
  if (newLength < changedFrom_) changedFrom_ = newLength;
  written_ = true;
  if (::ftruncate(fd_, newLength) != 0) {
    error_ = true;
    return false;
  }
  return true;
}

long TextStream::takeChangedFrom() {
  const long from = changedFrom_;
  changedFrom_ = LONG_MAX;
  return from;
}



void flushAllStreams() {
  for (TextStream* stream : openStreams) {
    if (stream != nullptr) stream->flush();
  }
  flushConsole();
}

void closeAllStreams() {
  for (TextStream* stream : openStreams) {
    if (stream != nullptr) stream->close();
  }
  flushConsole();
}
