// platform/byte_file.cpp - raw reads and removal over POSIX files.
#include "platform/byte_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/open_guard.h"
#include "platform/stream_input.h"

ByteFile::~ByteFile() { close(); }

bool ByteFile::open(const char* path) {
  close();
  if (!isOpenAllowed(path, "r")) return false;
  fd_ = ::open(path, O_RDONLY | O_CLOEXEC);
  return fd_ >= 0;
}

bool ByteFile::openInput(const char* path) {
  close();
  fd_ = openInputToRead(path);
  return fd_ >= 0;
}

void ByteFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool ByteFile::rewind() { return fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) == 0; }

bool ByteFile::isRegular() const {
  struct stat info {};
  return fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
}

long ByteFile::read(unsigned char* buf, long size) {
  if (fd_ < 0) return -1;
  for (;;) {
    const ssize_t got = ::read(fd_, buf, static_cast<std::size_t>(size));
    if (got < 0 && errno == EINTR) continue;
    return got;
  }
}

bool readWholeFile(const char* path, std::string& bytes) {
  ByteFile file;
  if (!file.open(path)) return false;
  bytes.clear();
  unsigned char chunk[1 << 16];
  for (;;) {
    const long got = file.read(chunk, sizeof chunk);
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(reinterpret_cast<const char*>(chunk), static_cast<std::size_t>(got));
  }
}

bool removeFile(const char* path) { return isOpenAllowed(path, "w") && ::unlink(path) == 0; }
